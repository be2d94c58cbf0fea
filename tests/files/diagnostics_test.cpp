// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a check, told to any sink: a stream, as the batch checker tells them, or a
// list, as a window shows them.
#include "files/diagnostics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace springcheck::files {
namespace {

// What the stream sink wrote, read back from a temporary file.
std::string Written(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

TEST(Diagnostics, TellsPlacedMessagesUpToItsLimitThenCountsThem) {
    MessageList list;
    Diagnostics errors("designs.csv", &list, 2, "springcheck-batch: ");
    errors.error({3, 14}, "WirDia \"x\" is not a number");
    errors.error("no designs");
    errors.error({9, 1}, "not told: past the limit");
    errors.note("2 blank rows skipped");
    EXPECT_EQ(errors.count(), 3u);
    errors.summary();
    const std::vector<std::string> expected = {
        "springcheck-batch: designs.csv:3:14: WirDia \"x\" is not a number",
        "springcheck-batch: designs.csv: no designs",
        "springcheck-batch: designs.csv: 2 blank rows skipped",
        "springcheck-batch: designs.csv: 1 more errors not shown",
        "springcheck-batch: designs.csv: 3 errors; nothing written",
    };
    EXPECT_EQ(list.lines(), expected);
}

TEST(Diagnostics, SummarySaysWhereCheckingStoppedAndNothingAfterAFault) {
    MessageList stopped;
    Diagnostics errors("f.csv", &stopped, 50);
    errors.error({2, 1}, "a fault");
    errors.stoppedAt(7);
    errors.summary();
    EXPECT_EQ(stopped.lines().back(),
              "f.csv: 1 errors; checking stopped at line 7, the rest was not read; nothing "
              "written");

    MessageList faulted;
    Diagnostics system("f.csv", &faulted, 50, "p: ");
    system.error({1, 1}, "one");
    system.fault("f.csv: cannot read: Input/output error");
    system.summary(); // a fault is told as it is, with no summary after it
    const std::vector<std::string> expected = {"p: f.csv:1:1: one",
                                               "p: f.csv: cannot read: Input/output error"};
    EXPECT_EQ(faulted.lines(), expected);
    EXPECT_EQ(system.count(), 2u);
}

// The stream gets the same lines, each ended by a line feed; no sink only counts.
TEST(Diagnostics, WritesTheSameLinesToAStreamOrOnlyCounts) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    FileSink sink(file);
    Diagnostics errors("a.csv", &sink, 50, "x: ");
    errors.error({1, 2}, "first");
    errors.error("second");
    errors.summary();
    EXPECT_EQ(Written(file), "x: a.csv:1:2: first\nx: a.csv: second\nx: a.csv: 2 errors; nothing "
                             "written\n");
    std::fclose(file);

    Diagnostics counted("a.csv", nullptr, 0);
    counted.error({1, 1}, "a");
    counted.fault("b");
    counted.note("c");
    counted.summary();
    EXPECT_EQ(counted.count(), 2u);
}

} // namespace
} // namespace springcheck::files
