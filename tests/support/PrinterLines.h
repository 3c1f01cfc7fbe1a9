#pragma once

#include "sales/ui/CustPrinter.h"

#include <QStringList>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace qm::test {

// What the Windows printer got: the text of each line drawn, in order. The test clears
// the starter again (setTextJobStarter({})) before this goes away.
struct PrinterLines {
    QStringList lines;
    int jobs = 0;
    int fontSize = 0;   // the size the last job asked for
    bool finished = false;

    // Every job must ask for `expectedFontSize`; nullopt leaves the size to the test.
    void install(std::optional<int> expectedFontSize = 10)
    {
        setTextJobStarter([this, expectedFontSize](int, int size, QString*) -> std::unique_ptr<TextPrintJob> {
            ++jobs;
            fontSize = size;
            if (expectedFontSize) {
                EXPECT_EQ(size, *expectedFontSize);
            }
            return std::make_unique<Job>(this);
        });
    }

    struct Job : TextPrintJob {
        explicit Job(PrinterLines* log) : log(log) {}
        int charWidth() const override { return 20; }
        int lineHeight() const override { return 30; }
        void drawText(int, int, const QString& text) override { log->lines << text; }
        bool finish(QString*) override { return log->finished = true; }
        PrinterLines* log;
    };
};

} // namespace qm::test
