#include "transferkit/tests/testclasses.h"

#include <QByteArray>
#include <QMetaObject>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// True when the test class has the function a command-line argument names ("name" or
// "name:data tag"); other arguments (options) are not names.
bool names(const QObject *test, const char *arg)
{
    QByteArray name(arg);
    if (name.startsWith('-'))
        return false;
    if (const qsizetype colon = name.indexOf(':'); colon >= 0)
        name.truncate(colon);
    const QMetaObject *meta = test->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).name() == name)
            return true;
    return false;
}

} // namespace

// Runs every test class; test functions named on the command line run in the classes that
// have them, and a class that has none of them is skipped.
int main(int argc, char **argv)
{
    // QtTest's options that take a value.
    const QByteArrayList withValue{"-o",          "-maxwarnings",  "-eventdelay",
                                   "-keydelay",   "-mousedelay",   "-callgrind",
                                   "-iterations", "-minimumvalue", "-minimumtotal"};
    std::vector<char *> functions;
    std::vector<char *> options{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            functions.push_back(argv[i]);
            continue;
        }
        options.push_back(argv[i]);
        if (withValue.contains(QByteArray(argv[i])) && i + 1 < argc)
            options.push_back(argv[++i]);
    }
    std::vector<QObject *> tests = talvane::transferkit::tests::all();
    int status = 0;
    for (char *f : functions) {
        if (std::none_of(tests.begin(), tests.end(), [f](const QObject *t) { return names(t, f); })) {
            std::fprintf(stderr, "Unknown test function: %s\n", f);
            status = 1;
        }
    }
    for (QObject *test : tests) {
        std::vector<char *> args = options;
        for (char *f : functions)
            if (names(test, f))
                args.push_back(f);
        if (status == 0 && (functions.empty() || args.size() > options.size()))
            status |= QTest::qExec(test, int(args.size()), args.data());
        delete test;
    }
    return status;
}

std::vector<QObject *> &talvane::transferkit::tests::registry()
{
    static std::vector<QObject *> tests;
    return tests;
}
