// The way from the member and recharge lists to the report designer: the arrow of 报表打印
// is wide enough to hit, and 【报表设计】 opens the list's template without a fault, on
// the rows shown or, before the first query, on the template's own names.
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesigner.h"
#include "sales/ui/CusChongDlg.h"
#include "sales/ui/CusChongFindDlg.h"
#include "sales/ui/CusFindDlg.h"
#include "sales/ui/CusManDlg.h"
#include "tests/sales/MemberFixture.h"
#include "ui_ReportDesigner.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace qm::test {
namespace {

class MemberReportDesignTest : public MemberTest {
protected:
    // Opens the list of `item`, checks its 报表打印 button and designs its report; what the
    // designer showed comes back as "<template>|<fault>|<texts of the first page>".
    template <class T>
    QString design(const QString& item)
    {
        QString seen;
        open<T>(item, [&](T* w) {
            QToolButton* print = w->toolButton(u"报表打印"_s);
            EXPECT_EQ(print->popupMode(), QToolButton::MenuButtonPopup);
            QStyleOptionToolButton option;
            option.initFrom(print);
            option.subControls = QStyle::SC_All;
            option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
            const QRect arrow = print->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                               QStyle::SC_ToolButtonMenu, print);
            EXPECT_GE(arrow.width(), 20) << "the arrow to 【报表设计】 is hard to hit";

            ui.onModal([&](QObject* o) {
                auto* d = qobject_cast<ReportDesigner*>(o);
                EXPECT_NE(d, nullptr);
                if (!d)
                    return 0;
                QStringList texts;
                for (const PreparedItem& p : d->ui->PreviewPane->report().pages.value(0).items)
                    texts << p.text;
                seen = d->templateName() + u'|' + d->ui->MessageLabel->text() + u'|' + texts.join(u' ');
                return 0;
            });
            QAction* designItem = w->PopupMenu2->actions().value(1);
            ASSERT_NE(designItem, nullptr);
            EXPECT_EQ(designItem->text(), u"【报表设计】"_s);
            designItem->trigger();
        });
        return seen;
    }
};

TEST_P(MemberReportDesignTest, EachListOpensTheDesignerOnItsTemplateWithoutAFault)
{
    // the member list and the recharge register show their rows
    QString seen = design<TfrmCusMan>(u"N73"_s);
    EXPECT_TRUE(seen.startsWith(u"cusmanrep.frf||"_s)) << seen.toStdString();
    EXPECT_TRUE(seen.contains(u"张三"_s)) << seen.toStdString();
    seen = design<TfrmCusChong>(u"N74"_s);
    EXPECT_TRUE(seen.startsWith(u"cuschongrep.frf||"_s)) << seen.toStdString();
    EXPECT_TRUE(seen.contains(u"M002"_s)) << seen.toStdString();
    // the queries before their first query: the page without rows
    seen = design<TfrmCusFind>(u"N125"_s);
    EXPECT_TRUE(seen.startsWith(u"cusmanrep.frf||"_s)) << seen.toStdString();
    EXPECT_TRUE(seen.contains(u"会员资料表"_s)) << seen.toStdString();
    seen = design<TfrmCusChongFind>(u"N166"_s);
    EXPECT_TRUE(seen.startsWith(u"cuschongrep.frf||"_s)) << seen.toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u" | "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberReportDesignTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
