#include "finance/ui/flxsDlg.h"

#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "finance/ui/CategoryStatPanel.h"
#include "finance/ui/RankingTools.h"
#include "finance/ui/StatChart.h"
#include "ui_TfrmFlXs.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfrmFlXs* frmFlXs = nullptr;

TfrmFlXs::TfrmFlXs(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    BitBtn2 = ui->BitBtn2;
    BitBtn1 = ui->BitBtn1;
    PageControl1 = ui->PageControl1;
    DBGridEh1 = ui->DBGridEh1;
    PageControl2 = ui->PageControl2;
    Chart2 = ui->Chart2;
    Chart1 = ui->Chart1;
    Chart3 = ui->Chart3;
    RadioButton4 = ui->RadioButton4;
    RadioButton5 = ui->RadioButton5;
    RadioButton6 = ui->RadioButton6;
    Chart2->setSeriesNames(u"PieSeries1"_s, u"Series2"_s, u"Series3"_s);
    Chart1->setSeriesNames(u"Series1"_s, u"Series4"_s, u"Series5"_s);
    Chart3->setSeriesNames(u"BarSeries1"_s, u"PieSeries2"_s, u"LineSeries1"_s);

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);

    qm::CategoryStatPanel::Controls c;
    c.query = ADOQuery1;
    c.grid = DBGridEh1;
    c.tabs = PageControl1;
    c.charts = {Chart2, Chart1, Chart3};
    c.bar = RadioButton4;
    c.pie = RadioButton5;
    c.line = RadioButton6;
    c.all = RadioButton1;
    c.forward = RadioButton2;
    c.returns = RadioButton3;
    c.from = DateTimePicker1;
    c.to = DateTimePicker2;
    m_panel = new qm::CategoryStatPanel(qm::StatSource::Sales, c, this);

    qm::wireListTools(this, DBGridEh1, Button2, Button3, BitBtn1);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmFlXs::BitBtn2Click);
}

TfrmFlXs::~TfrmFlXs() = default;

void TfrmFlXs::FormShow()
{
    m_panel->reset(true);
}

void TfrmFlXs::opendata(const QString& field, const QString& title)
{
    m_panel->opendata(field, title);
}

void TfrmFlXs::showShape()
{
    m_panel->showShape();
}

void TfrmFlXs::BitBtn2Click()
{
    m_panel->runActiveTab();
}
