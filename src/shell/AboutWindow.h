#pragma once

#include <QDialog>

namespace kelvor {

// "关于窗口": the program's name, its version and a short text about it.
class AboutWindow final : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
};

} // namespace kelvor
