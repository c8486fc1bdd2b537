#ifndef ORVANE_ADDONOPERATIONS_H
#define ORVANE_ADDONOPERATIONS_H

#include <QObject>

class QAddonListModel;

// The backup, restore, install and uninstall work behind the model's slots.
class AddonOperations : public QObject
{
    Q_OBJECT

public:
    explicit AddonOperations(QAddonListModel *model);
    ~AddonOperations() override;

    void backupSelected();
    void backupAll();
    void restoreSelected();
    void reinstallSelected();
    void uninstallSelected();

private:
    QAddonListModel *model;
};

#endif // ORVANE_ADDONOPERATIONS_H
