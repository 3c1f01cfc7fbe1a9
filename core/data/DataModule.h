#pragma once

#include "core/data/Database.h"

#include <QObject>
#include <QString>
#include <memory>

namespace qm {
class DataSet;
class IniFile;
struct SheetData;

// The connection of the whole run. Throws DbError("数据库未连接") when none is open.
Database& db();
// Row 3 titles, values from row 4, title in D1 (0-based cells) — the layout of ExportToExcel.
SheetData excelSheetFor(const DataSet& data, const QString& title);
} // namespace qm

// The data module: reads the database choice from the settings file once, opens the one
// connection of the run and publishes the dialect fields the windows build SQL with.
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr);
    ~TDataModule1() override;

    void DataModuleCreate();

    // The open connection, or nullptr when none could be opened.
    qm::Database* ADOConnection1() const { return m_connection.get(); }
    bool connected() const { return m_connection != nullptr; }

    QString DateDelimiter;
    bool IsAccessDb = false;

    // Settings object on setini/init_ini.ini, kept for the run.
    qm::IniFile* DataModuleIni() const { return m_ini.get(); }
    QString ServerName;
    QString ServerUser;

    // Copies a dataset (labels in row 3, values from row 4) and a title (D1) into a new
    // workbook and opens it in the spreadsheet program.
    void ExportToExcel(const qm::DataSet& data, const QString& title);

    // Tests hand their own connection in place of the one from the settings file.
    void useConnection(std::unique_ptr<qm::Database> db);

private:
    std::unique_ptr<qm::IniFile> m_ini;
    std::unique_ptr<qm::Database> m_connection;
};

extern TDataModule1* DataModule1;
