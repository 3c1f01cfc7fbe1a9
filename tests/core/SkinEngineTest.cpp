// The skin: one style sheet for every registered window; tagged controls keep their look.
#include "core/platform/Forms.h"
#include "core/platform/SkinEngine.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A dialog with four controls: a plain label, two labels carrying the disabled tag (the second
// also with its own red text colour), and a push button. Their colours are compared against the
// same controls in a window that wears no skin.
class SkinForm : public QDialog {
public:
    SkinForm()
    {
        plain = new QLabel(u"plain"_s, this);
        tagged = new QLabel(u"tagged"_s, this);
        tagged->setProperty("Tag", qm::SkinEngine::DisabledTag);
        own = new QLabel(u"own"_s, this);
        own->setProperty("Tag", qm::SkinEngine::DisabledTag);
        QPalette red = own->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        own->setPalette(red);
        button = new QPushButton(u"ok"_s, this);
    }
    QLabel* plain;
    QLabel* tagged;
    QLabel* own;
    QPushButton* button;
};
// Slots that ensureForm fills: one window made the usual way, and one made with false passed,
// which the test expects to stay unregistered.
SkinForm* frmSkinTest = nullptr;
SkinForm* frmUnskinned = nullptr;

// Polishing first makes the style sheet apply before the palette is read, so the colour is the one
// the skin gives.
QColor textColour(QWidget* w)
{
    w->ensurePolished();
    return w->palette().color(QPalette::WindowText);
}

TEST(SkinEngine, RegisteredWindowsTakeTheSheetTaggedControlsKeepTheirLook)
{
    qm::SkinEngine& se = qm::SkinEngine::instance();
    SkinForm* f = qm::ensureForm(frmSkinTest);
    SkinForm* bare = qm::ensureForm(frmUnskinned, false);
    EXPECT_TRUE(se.isRegistered(f));
    EXPECT_FALSE(se.isRegistered(bare));
    EXPECT_EQ(f->styleSheet(), se.styleSheet());
    EXPECT_TRUE(bare->styleSheet().isEmpty());
    f->show();
    bare->show();

    // The plain label of the unskinned window gives the baseline colour. A tagged label in the
    // skinned window must match it, and the tagged label with its own palette must keep red.
    const QColor native = textColour(bare->plain);
    EXPECT_NE(textColour(f->plain), native);
    EXPECT_EQ(textColour(f->tagged), native);
    EXPECT_EQ(textColour(f->own), QColor(Qt::red));
    EXPECT_TRUE(qm::SkinEngine::isSkinned(f->button));
    EXPECT_FALSE(qm::SkinEngine::isSkinned(f->tagged));
    EXPECT_FALSE(qm::SkinEngine::isSkinned(bare->plain));

    // registering again changes nothing; a control added later is skinned at the next show
    se.addForm(f);
    auto* late = new QLabel(u"late"_s, f);
    f->hide();
    f->show();
    EXPECT_TRUE(qm::SkinEngine::isSkinned(late));
    EXPECT_EQ(textColour(late), textColour(f->plain));

    // destroyAllForms sets the slot back to null, and a null pointer must not count as registered
    // afterwards.
    qm::destroyAllForms();
    EXPECT_EQ(frmSkinTest, nullptr);
    EXPECT_FALSE(se.isRegistered(nullptr));
}

} // namespace
