/*
 * Runs the four storage suites one after another in one QCoreApplication and returns their summed
 * results, so any failing suite gives a non-zero exit status.
 */
#include <QCoreApplication>

int runGridTableTests(int argc, char** argv);
int runTableFileTests(int argc, char** argv);
int runPackedTableTests(int argc, char** argv);
int runTableCodecTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    failed += runGridTableTests(argc, argv);
    failed += runTableFileTests(argc, argv);
    failed += runPackedTableTests(argc, argv);
    failed += runTableCodecTests(argc, argv);
    return failed;
}
