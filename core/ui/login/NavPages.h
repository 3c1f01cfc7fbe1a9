#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// The icon pages the main window's navigation buttons dock into it: borderless white
// forms with a grid of 64 by 64 icons, each with its caption under it. An icon clicks
// one main-menu item, and only when that item is enabled, so the rights of the menu
// hold on the pages too. The pages are not skinned: their look is their own.
class TNavPage : public QWidget {
    Q_OBJECT
public:
    struct Icon {
        enum class Does { ClickItem, ClickItemAlways, HelpFile, WebSite, Mail };
        QString caption;
        QString item;   // the menu item clicked, or the help file opened
        Does does = Does::ClickItem;
    };

    const QList<Icon>& icons() const { return m_icons; }

protected:
    TNavPage(QList<Icon> icons, const QColor& colour);

private:
    void iconClick(const Icon& icon);
    QList<Icon> m_icons;
};

class TfrmSunJh : public TNavPage {
    Q_OBJECT
public:
    TfrmSunJh();
    ~TfrmSunJh() override;
};
class TfrmSunKc : public TNavPage {
    Q_OBJECT
public:
    TfrmSunKc();
    ~TfrmSunKc() override;
};
class TfrmSunXs : public TNavPage {
    Q_OBJECT
public:
    TfrmSunXs();
    ~TfrmSunXs() override;
};
class TfrmSunLr : public TNavPage {
    Q_OBJECT
public:
    TfrmSunLr();
    ~TfrmSunLr() override;
};
class TfrmSunFl : public TNavPage {
    Q_OBJECT
public:
    TfrmSunFl();
    ~TfrmSunFl() override;
};
class TfrmSunPh : public TNavPage {
    Q_OBJECT
public:
    TfrmSunPh();
    ~TfrmSunPh() override;
};
class TfrmSunHy : public TNavPage {
    Q_OBJECT
public:
    TfrmSunHy();
    ~TfrmSunHy() override;
};
class TfrmSunCw : public TNavPage {
    Q_OBJECT
public:
    TfrmSunCw();
    ~TfrmSunCw() override;
};
class TfrmSunWh : public TNavPage {
    Q_OBJECT
public:
    TfrmSunWh();
    ~TfrmSunWh() override;
};
class TfrmSunBz : public TNavPage {
    Q_OBJECT
public:
    TfrmSunBz();
    ~TfrmSunBz() override;
};

extern TfrmSunJh* frmSunJh;
extern TfrmSunKc* frmSunKc;
extern TfrmSunXs* frmSunXs;
extern TfrmSunLr* frmSunLr;
extern TfrmSunFl* frmSunFl;
extern TfrmSunPh* frmSunPh;
extern TfrmSunHy* frmSunHy;
extern TfrmSunCw* frmSunCw;
extern TfrmSunWh* frmSunWh;
extern TfrmSunBz* frmSunBz;
