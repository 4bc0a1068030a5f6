// Rewrites a folder file over and over until it is killed: reads pcInbox.dat from the folder it
// is given, then keeps reversing the folder's order, each time writing the file anew. The store
// test kills it at random moments and looks at what is left.
#include "msgdesk/core/messagestore.h"
#include "msgdesk/core/msgtexts.h"
#include "platform/paths.h"

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace talvane;
    if (argc != 2)
        return 2;
    platform::setProgramDir(QString::fromLocal8Bit(argv[1]));
    const skinkit::TextTable texts(msgdesk::builtInTexts());
    msgdesk::MessageStore store(texts);
    store.LoadFolder(msgdesk::FolderId::PInbox);
    const int n = store.count(msgdesk::FolderId::PInbox);
    if (n == 0)
        return 1;
    std::vector<int> reversed;
    for (int i = n - 1; i >= 0; --i)
        reversed.push_back(i);
    for (unsigned round = 1;; ++round) {
        store.ApplyListOrder(msgdesk::FolderId::PInbox, reversed);
        if (round == 1) {
            std::puts("writing");
            std::fflush(stdout);
        }
    }
}
