#include "app/CommandLine.h"
#include "app/InstanceGuard.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <exception>

namespace {
int answerCommandLine(const QApplication &app)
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
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("mainwindow"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QApplication::installTranslator(&translator);
    }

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
