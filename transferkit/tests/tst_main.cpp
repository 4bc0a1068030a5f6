#include "testclasses.h"

#include <QTest>

int main(int argc, char **argv)
{
    int status = 0;
    for (QObject *test : talvane::transferkit::tests::all()) {
        status |= QTest::qExec(test, argc, argv);
        delete test;
    }
    return status;
}

std::vector<QObject *> &talvane::transferkit::tests::registry()
{
    static std::vector<QObject *> tests;
    return tests;
}
