#include "ui/FileDialog.h"

bool FileDialog::s_hasNext = false;
QString FileDialog::s_next;
QString FileDialog::s_lastStart;

QString FileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                         QFileDialog::Options options)
{
    s_lastStart = dir;
    if (s_hasNext) {
        s_hasNext = false;
        return s_next;
    }
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

void FileDialog::setNextDirectory(const QString &path)
{
    s_hasNext = true;
    s_next = path;
}

QString FileDialog::lastStartFolder()
{
    return s_lastStart;
}
