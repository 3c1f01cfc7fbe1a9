#pragma once

#include "core/base/GridSnapshot.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QIODevice;

namespace qm {

// The four file kinds a list grid exports to.
enum class ExportKind { Excel, Word, Text, Html };

// The text kinds, as UTF-8 bytes. Each writes the title rows (shared upper titles as one
// cell), every row and the footer row when the grid has one.

// Tab-separated lines ending in "\n"; a tab or line break inside a cell becomes a blank
// so that a row stays one line. A shared upper title stands in its first column.
QByteArray exportAsText(const GridSnapshot& grid);

// An HTML page with one table: title rows in <thead>, rows in <tbody>, the footer in
// <tfoot>; numbers right-aligned; widths from the grid.
QByteArray exportAsHtml(const GridSnapshot& grid);

// An RTF document with one table for a word processor: bordered cells as wide as the
// grid's columns, merged title cells, title rows repeated on every page, bold titles.
QByteArray exportAsRtf(const GridSnapshot& grid);

// The rows of a grid handed over one at a time, for a result too large to hold: a feed
// calls the sink with each row's texts in order and stops when it returns false.
using GridRowSink = std::function<bool(const QStringList& cells)>;
using GridRowFeed = std::function<void(const GridRowSink& sink)>;
// The rows a snapshot holds.
GridRowFeed snapshotRows(const GridSnapshot& grid);

// The same files as exportAs*, written to `out` as the rows come: `head` gives the
// titles, widths, kinds and footer (its rows are not read), `rows` the rows. False when
// a write fails.
bool writeGridText(QIODevice& out, const GridSnapshot& head, const GridRowFeed& rows);
bool writeGridHtml(QIODevice& out, const GridSnapshot& head, const GridRowFeed& rows);
bool writeGridRtf(QIODevice& out, const GridSnapshot& head, const GridRowFeed& rows);

} // namespace qm
