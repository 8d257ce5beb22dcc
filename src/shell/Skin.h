#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <memory>

class QApplication;

namespace kelvor {

// The interface style of the running program: the attached style sheet, the hue shift of
// its colours and the drop shadow of the dialogs. One exists per program (made by
// InitSkinModule before the first window); without one every style call does nothing.
// Nothing ever detaches a style or switches the shadow off while the program runs.
class SkinModule final : public QObject {
    Q_OBJECT
public:
    explicit SkinModule(QApplication &app);

    // Attaches a sheet, replacing the one attached before; the current hue applies to it.
    void attach(const QString &sheet);
    // Gives the dialogs shown from now on (and those open now) a drop shadow.
    void switchShadowOn();
    // Shifts the colours of the attached sheet and its palette; kept for sheets attached later.
    void adjust(int hue, int saturation, int brightness);

    const QString &attachedSheet() const { return sheet_; }
    bool shadowOn() const { return shadow_; }
    int hue() const { return hue_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();

    QApplication &app_;
    QPalette originalPalette_;
    QString sheet_;
    bool shadow_ = false;
    int hue_ = 0;
    int saturation_ = 0;
    int brightness_ = 0;
};

// Prepares the compiled-in styles; nothing when they cannot be had (the program then runs
// without styles). Shows no message.
std::unique_ptr<SkinModule> InitSkinModule(QApplication &app);

// Attaches the style named by [界面风格] 风格类型, switches the shadow on when 启用阴影 is "是"
// and applies the hue of 色调值 (0 when it is not a number).
void ApplySkin(SkinModule *skin);

// The three style calls; each does nothing without a skin module.
void AttachStyleResource(SkinModule *skin, const QString &resource);
// Only switching on has an effect: once on, the shadow stays on until the program ends.
void SetStyleShadow(SkinModule *skin, bool on = true);
void AdjustStyleHue(SkinModule *skin, int hue, int saturation, int brightness);

} // namespace kelvor
