/*
 * Runs the text, collation and form test classes in turn under one core application; OR-ing their
 * results gives nonzero if any test failed.
 */
#include <QCoreApplication>
#include <QTest>

#include "tst_forms.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TextFormsTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        CollationTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        FormTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
