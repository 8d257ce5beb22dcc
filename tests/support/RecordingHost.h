#pragma once

#include "document/LockState.h"
#include "generator/QuietHost.h"

#include <QMap>
#include <QStringList>
#include <functional>

namespace kelvor::test {

// A DocumentHost that remembers what the commands asked of the main window; the rest it
// leaves to QuietHost (SchedulerHost records those too).
class RecordingHost : public QuietHost {
public:
    void showSchoolSettingsWindow() override
    {
        ++schoolSettingsOpened;
        if (onSchoolSettings)
            onSchoolSettings();
    }
    QString windowCaption() const override { return caption; }
    void setWindowCaption(const QString &text) override { caption = text; }
    int currentPage() const override { return page; }
    void showPage(int index) override
    {
        page = index;
        pagesShown << index;
    }
    void showTimetableLocked(bool locked) override { lockCaption = lockstate::LockItemCaption(locked); }
    void setStatusText(int part, const QString &text) override { status[part] = text; }
    void setMenuChecked(const QString &item, bool on) override { menuChecks[item] = on; }
    void setToolbarPressed(int button, bool on) override { toolbar[button] = on; }
    // Counted as the main window counts them: busy until every "on" has had its "off".
    void setBusy(bool on) override
    {
        busyDepth += on ? 1 : (busyDepth > 0 ? -1 : 0);
        busy = busyDepth > 0;
    }
    int mainWindowHeight() const override { return windowHeight; }
    int gridHeight() const override { return gridAreaHeight; }
    void endProgram() override { ended = true; }
    int gridWidth() const override { return gridAreaWidth; }
    void showGridZoomed(bool zoomed) override { zoomStates << zoomed; }

    int schoolSettingsOpened = 0;
    std::function<void()> onSchoolSettings; // runs when the school settings window "opens"
    QString caption = QStringLiteral("Kelvor排课系统");
    int page = 0;
    QList<int> pagesShown;
    QString lockCaption;
    QMap<int, QString> status;
    QMap<QString, bool> menuChecks;
    QMap<int, bool> toolbar;
    bool busy = false;
    int busyDepth = 0;
    int windowHeight = 700;
    int gridAreaHeight = 600;
    int gridAreaWidth = 0;
    QList<bool> zoomStates; // every zoom state shown, in order
    bool ended = false;
};

} // namespace kelvor::test
