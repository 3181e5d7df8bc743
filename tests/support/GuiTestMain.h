#pragma once

#include <QApplication>
#include <QTest>

// main() of a QTest program that uses Qt WebEngine widgets: the shared GL contexts must be
// requested before the application object exists.
#define YANDREL_GUI_TEST_MAIN(TestClass)                                                                               \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
