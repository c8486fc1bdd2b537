<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>Finished with %n problem(s)</source>
        <translation>
            <numerusform>Finished with %n problem</numerusform>
            <numerusform>Finished with %n problems</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n addon(s) will not load: libraries missing or too old</source>
        <translation>
            <numerusform>%n addon will not load: libraries missing or too old</numerusform>
            <numerusform>%n addons will not load: libraries missing or too old</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n operation(s) waiting</source>
        <translation>
            <numerusform>%n operation waiting</numerusform>
            <numerusform>%n operations waiting</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stop %n operation(s) and quit?</source>
        <translation>
            <numerusform>Stop %n operation and quit?</numerusform>
            <numerusform>Stop %n operations and quit?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QAddonListModel</name>
    <message numerus="yes">
        <source>Backed up %n of %1 addons.</source>
        <translation>
            <numerusform>Backed up %n of %1 addons.</numerusform>
            <numerusform>Backed up %n of %1 addons.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Updated %n of %1 addons.</source>
        <translation>
            <numerusform>Updated %n of %1 addons.</numerusform>
            <numerusform>Updated %n of %1 addons.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Do you want to update %n addon(s)?</source>
        <translation>
            <numerusform>Do you want to update %n addon?</numerusform>
            <numerusform>Do you want to update %n addons?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Install %n libraries: %1?</source>
        <translation>
            <numerusform>Install %n library: %1?</numerusform>
            <numerusform>Install %n libraries: %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 libraries.</source>
        <translation>
            <numerusform>Installed %n of %1 libraries.</numerusform>
            <numerusform>Installed %n of %1 libraries.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 addons.</source>
        <translation>
            <numerusform>Installed %n of %1 addons.</numerusform>
            <numerusform>Installed %n of %1 addons.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLineRun</name>
    <message numerus="yes">
        <source>Installed %n of %1 addons.</source>
        <translation>
            <numerusform>Installed %n of %1 addons.</numerusform>
            <numerusform>Installed %n of %1 addons.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped at the time limit of %n second(s); what was not done yet is left as it was.</source>
        <translation>
            <numerusform>Stopped at the time limit of %n second; what was not done yet is left as it was.</numerusform>
            <numerusform>Stopped at the time limit of %n seconds; what was not done yet is left as it was.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CatalogueWait</name>
    <message numerus="yes">
        <source>The catalogue service did not answer within %n second(s).</source>
        <translation>
            <numerusform>The catalogue service did not answer within %n second.</numerusform>
            <numerusform>The catalogue service did not answer within %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AddonListActions</name>
    <message numerus="yes">
        <source>Wrote %n addon(s) to %1.</source>
        <translation>
            <numerusform>Wrote %n addon to %1.</numerusform>
            <numerusform>Wrote %n addons to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Do you want to install %n addon(s) of the list, with the libraries they need?</source>
        <translation>
            <numerusform>Do you want to install %n addon of the list, with the libraries it needs?</numerusform>
            <numerusform>Do you want to install %n addons of the list, with the libraries they need?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already here, left as they are: %n addon(s).</source>
        <translation>
            <numerusform>Already here, left as it is: %n addon.</numerusform>
            <numerusform>Already here, left as they are: %n addons.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Entries that name no addon: %n.</source>
        <translation>
            <numerusform>Entries that name no addon: %n.</numerusform>
            <numerusform>Entries that name no addon: %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AddonListCommand</name>
    <message numerus="yes">
        <source>Wrote %n addon(s) to %1.</source>
        <translation>
            <numerusform>Wrote %n addon to %1.</numerusform>
            <numerusform>Wrote %n addons to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Entries that name no addon: %n.</source>
        <translation>
            <numerusform>Entries that name no addon: %n.</numerusform>
            <numerusform>Entries that name no addon: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already here, left as they are: %n addon(s).</source>
        <translation>
            <numerusform>Already here, left as it is: %n addon.</numerusform>
            <numerusform>Already here, left as they are: %n addons.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OrphanedSettingsDialog</name>
    <message numerus="yes">
        <source>Do you want to move %n saved-settings file(s) to %1?</source>
        <translation>
            <numerusform>Do you want to move %n saved-settings file to %1?</numerusform>
            <numerusform>Do you want to move %n saved-settings files to %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %n of %1 files to %2.</source>
        <translation>
            <numerusform>Moved %n of %1 files to %2.</numerusform>
            <numerusform>Moved %n of %1 files to %2.</numerusform>
        </translation>
    </message>
</context>
</TS>
