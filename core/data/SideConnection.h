#pragma once

#include "core/data/Database.h"

#include <QFuture>
#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace qm {

// A second connection with the settings of a first one (the same file, or the same
// server, catalog and search_path), opened in a thread of its own at its first read. It
// serves reads that may run while the first connection goes on: the count and the sums of
// a large list while its first screen shows and the window answers the keyboard. Reads
// run one at a time, in the order asked; one whose future was cancelled before it started
// is skipped. It sees what is committed: a reader inside a transaction reads on its own
// connection instead (Database::firstRowAside).
class SideConnection {
public:
    explicit SideConnection(const ConnectionParams& params);
    // Waits for the read under way; the reads not started are cancelled, and the
    // connection is closed in its thread.
    ~SideConnection();
    SideConnection(const SideConnection&) = delete;
    SideConnection& operator=(const SideConnection&) = delete;

    // The values of the first row of a statement in system form (empty without a row).
    // A failure, opening the connection included, is the future's DbError.
    QFuture<QVariantList> firstRow(const QString& systemSql, const QVariantList& params);

private:
    struct Read;
    void serve();

    ConnectionParams m_params;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Read>> m_reads;
    bool m_stopping = false;
    std::thread m_thread;   // started at the first read
};

} // namespace qm
