#include "app/CommandLine.h"
#include "app/InstanceGuard.h"
#include "app/Translations.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {
int answerCommandLine(const QCoreApplication &app)
{
    try {
        const QByteArray answer = commandLineAnswer(app.arguments()).toUtf8();
        std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()), stdout);
        std::fflush(stdout);
    } catch (const std::exception &) {
        return 1;
    }
    return 0;
}

// A GUI application aborts when it finds no display, which would turn "orvane --help" in a
// terminal without one into a crash.
bool displayAvailable(int argc, char **argv)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && !displayAvailable(argc, argv)) {
        const QCoreApplication app(argc, argv);
        const Translations translations;
        return answerCommandLine(app);
    }

    QApplication app(argc, argv);
    const Translations translations;

    if (app.arguments().size() > 1) {
        return answerCommandLine(app);
    }

    InstanceGuard guard;
    if (!guard.acquire()) {
        MessageBox::warning(nullptr, QObject::tr("Already Running"), QObject::tr("Orvane Already Running"),
                            QMessageBox::Ok);
        return 1;
    }

    auto *window = new MainWindow;
    window->show();
    const int result = QApplication::exec();
    delete window;
    return result;
}
