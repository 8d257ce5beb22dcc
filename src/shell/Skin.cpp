/*
 * Applies a style sheet, a colour shift and optional dialog shadows to the whole application.
 * InitSkinModule creates the module once the style resources load, and ApplySkin then feeds it the
 * saved settings through the free functions, which accept a null module and do nothing. The module
 * keeps the unshifted sheet and the starting palette, and render() derives the current look from
 * them each time. Shadows work separately, through an event filter on the application.
 */
#include "shell/Skin.h"

#include "document/SettingsFile.h"
#include "shell/StyleSheets.h"
#include "shell/WholeNumber.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>

namespace kelvor {
namespace {

// The panels of a dialog that carry the shadow: its direct children that are group boxes,
// tab controls, buttons or button rows.
bool carriesShadow(const QWidget *widget)
{
    return qobject_cast<const QGroupBox *>(widget) || qobject_cast<const QTabWidget *>(widget)
        || qobject_cast<const QPushButton *>(widget) || qobject_cast<const QDialogButtonBox *>(widget);
}

void dropShadows(QDialog *dialog)
{
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A dialog can be shown many times; a child that already has an effect is left alone, as
        // setting a new one would delete the old.
        if (!carriesShadow(child) || child->graphicsEffect())
            continue;
        auto *shadow = new QGraphicsDropShadowEffect(child);
        shadow->setBlurRadius(10);
        shadow->setOffset(2, 3);
        shadow->setColor(QColor(0, 0, 0, 90));
        // The widget takes ownership of the effect, so nothing is freed here.
        child->setGraphicsEffect(shadow);
    }
}

} // namespace

SkinModule::SkinModule(QApplication &app) : app_(app), originalPalette_(QApplication::palette()) {}

void SkinModule::attach(const QString &sheet)
{
    // An empty sheet_ means nothing has been attached yet, so the base style is set just before
    // the first sheet.
    if (sheet_.isEmpty()) {
        // Style sheets draw most alike over Fusion on every platform.
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    sheet_ = sheet;
    render();
}

void SkinModule::switchShadowOn()
{
    if (shadow_)
        return;
    shadow_ = true;
    // Installed on the application, the filter sees the events of its widgets, including dialogs
    // created later.
    app_.installEventFilter(this);
    // Dialogs already on screen have had their show event, so they are handled directly.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dropShadows(dialog);
    }
}

void SkinModule::adjust(int hue, int saturation, int brightness)
{
    hue_ = hue;
    saturation_ = saturation;
    brightness_ = brightness;
    // Without a sheet the values are only stored; the next attach() renders with them.
    if (!sheet_.isEmpty())
        render();
}

void SkinModule::render()
{
    // Shifts do not add up: hue 30 followed by hue 10 gives 10, since both start from the stored
    // originals.
    QApplication::setPalette(PaletteOfStyleSheet(sheet_, originalPalette_, hue_, saturation_, brightness_));
    app_.setStyleSheet(ShiftStyleSheet(sheet_, hue_, saturation_, brightness_));
}

bool SkinModule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // A dialog embedded in another widget is not a window and gets no shadows.
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow())
            dropShadows(dialog);
    }
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<SkinModule> InitSkinModule(QApplication &app)
{
    if (!LoadStyleResources())
        return nullptr;
    return std::make_unique<SkinModule>(app);
}

void ApplySkin(SkinModule *skin)
{
    using namespace settings;
    if (!skin)
        return;
    // The sheet comes first, so the hue set at the end has something to render.
    AttachStyleResource(skin, StyleResourceFor(ReadSetting(SkinSection, SkinStyleKey)));
    if (ReadSetting(SkinSection, SkinShadowKey) == Yes)
        SetStyleShadow(skin, true);
    AdjustStyleHue(skin, WholeNumberOf(ReadSetting(SkinSection, SkinHueKey)), 0, 0);
}

void AttachStyleResource(SkinModule *skin, const QString &resource)
{
    if (!skin)
        return;
    const QString sheet = ReadStyleSheet(resource);
    // An empty result keeps the sheet in use, which also preserves the meaning of an empty sheet_.
    if (!sheet.isEmpty())
        skin->attach(sheet);
}

void SetStyleShadow(SkinModule *skin, bool on)
{
    if (skin && on)
        skin->switchShadowOn();
}

void AdjustStyleHue(SkinModule *skin, int hue, int saturation, int brightness)
{
    if (skin)
        skin->adjust(hue, saturation, brightness);
}

} // namespace kelvor
