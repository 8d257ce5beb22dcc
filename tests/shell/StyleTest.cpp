/*
 * Drives the skin module against the running QApplication: settings are written, ApplySkin reads
 * them, and the application's style sheet and palette are compared with sheets shifted directly.
 * The module keeps hue and shadow between calls, so the order of calls matters. The shadow is seen
 * as a graphics effect on the buttons of dialogs shown before and after it is switched on.
 */
#include "document/SettingsFile.h"
#include "shell/Skin.h"
#include "shell/StyleSheets.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kelvor;
using namespace kelvor::settings;

namespace {

class SkinTest : public test::HomeTest {
protected:
    void SetUp() override { skin = InitSkinModule(*qApp); }
    // Style sheet and palette belong to the application, which outlives the test. Left in place,
    // they would break the tests that expect an empty sheet.
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }
    std::unique_ptr<SkinModule> skin;
};

} // namespace

TEST_F(SkinTest, ApplySkinAttachesTheChosenSheetWithShadowAndHue)
{
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格12")));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinShadowKey, Yes));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinHueKey, QStringLiteral("不是数字")));
    ApplySkin(skin.get());
    // 风格12 shares its sheet with 风格18, and a hue that is no number counts as 0, so the sheet
    // arrives unshifted.
    const QString style18 = ReadStyleSheet(StyleResourceFor(QStringLiteral("风格18")));
    EXPECT_EQ(qApp->styleSheet(), style18);
    EXPECT_TRUE(skin->shadowOn());
    EXPECT_EQ(skin->hue(), 0);

    EXPECT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格 1")));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinShadowKey, No));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinHueKey, QStringLiteral("-180")));
    ApplySkin(skin.get());
    // The space in 风格 1 makes the name unknown, so the fallback sheet is used, with sheet and
    // palette both turned by -180.
    const QString fallback = ReadStyleSheet(StyleResourceFor(QString()));
    EXPECT_EQ(qApp->styleSheet(), ShiftStyleSheet(fallback, -180));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight),
              PaletteOfStyleSheet(fallback, QPalette(), -180).color(QPalette::Highlight));
    EXPECT_TRUE(skin->shadowOn()) << "the shadow, once on, stays on";
}

TEST_F(SkinTest, HueAdjustedBeforeAnyStyleWaitsForOne)
{
    // With no sheet to recolour yet, the module has to remember the 40 until one is attached.
    AdjustStyleHue(skin.get(), 40, 0, 0);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    AttachStyleResource(skin.get(), StyleResourceFor(QStringLiteral("风格3")));
    EXPECT_EQ(qApp->styleSheet(), ShiftStyleSheet(ReadStyleSheet(StyleResourceFor(QStringLiteral("风格3"))), 40));
}

TEST_F(SkinTest, WithoutAModuleEveryCallDoesNothing)
{
    // A style is stored first, so the empty sheet at the end comes from the null module and not
    // from a missing setting.
    EXPECT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格5")));
    ApplySkin(nullptr);
    AttachStyleResource(nullptr, StyleResourceFor(QStringLiteral("风格5")));
    SetStyleShadow(nullptr);
    AdjustStyleHue(nullptr, 30, 0, 0);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(SkinTest, ShadowFallsOnTheDialogsShownAfterIt)
{
    const auto makeDialog = [] {
        auto dialog = std::make_unique<QDialog>();
        // The dialog owns layout and button, so releasing the dialog frees both.
        auto *layout = new QVBoxLayout(dialog.get());
        layout->addWidget(new QPushButton(QStringLiteral("保存"), dialog.get()));
        return dialog;
    };
    auto before = makeDialog();
    before->show();
    EXPECT_EQ(before->findChild<QPushButton *>()->graphicsEffect(), nullptr);

    SetStyleShadow(skin.get(), false);
    auto stillOff = makeDialog();
    stillOff->show();
    EXPECT_EQ(stillOff->findChild<QPushButton *>()->graphicsEffect(), nullptr);

    SetStyleShadow(skin.get());
    EXPECT_NE(qobject_cast<QGraphicsDropShadowEffect *>(before->findChild<QPushButton *>()->graphicsEffect()), nullptr)
        << "dialogs already open get it too";
    auto after = makeDialog();
    after->show();
    EXPECT_NE(qobject_cast<QGraphicsDropShadowEffect *>(after->findChild<QPushButton *>()->graphicsEffect()), nullptr);
}
