// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "app/CommandLine.h"
#include "app/InstanceGuard.h"
#include "app/Translations.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <cstdio>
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
} // namespace

int main(int argc, char **argv)
{
    // A GUI application aborts when it cannot open a display, so a command line is answered
    // before one is built: "orvane --help" must answer in any terminal.
    if (argc > 1) {
        const QCoreApplication app(argc, argv);
        const Translations translations;
        return answerCommandLine(app);
    }

    QApplication app(argc, argv);
    const Translations translations;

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
