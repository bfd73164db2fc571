// The combined result file written as records come: numbering that counts on across the lists
// taken, the file replaced only by Finish, and a write that fails half-way leaving the previous
// file and no stray temporary file.
#include <algorithm>
#include <filesystem>

#include "EngineTestSupport.h"
#include "support/FileSizeLimit.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/ResultStream.h"

namespace {

using ResultStreamTest = TTempDirTest;

/// The names in the working folder.
std::vector<std::string> FolderNames()
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Fill(TRecordList &records, std::initializer_list<std::string_view> lines)
{
    for (std::string_view line : lines)
        records.Append({line});
}

TEST_F(ResultStreamTest, RecordsReachTheFileOnlyWhenFinishedNumberedAcrossTakes)
{
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered);
        WriteFileBytes("all.mrk", "previous\r\n");
        {
            TResultStream stream("all.mrk", numbered);
            TRecordList records;
            Fill(records, {"one", "two"});
            stream.Take(records);
            EXPECT_TRUE(records.Empty());
            Fill(records, {"three"});
            stream.Take(records);
            EXPECT_EQ(stream.Records(), 3u);
            EXPECT_EQ(ReadFileBytes("all.mrk"), "previous\r\n");
            stream.Finish();
        }
        EXPECT_EQ(ReadFileBytes("all.mrk"),
                  numbered ? "1.\tone\r\n2.\ttwo\r\n3.\tthree\r\n" : "one\r\ntwo\r\nthree\r\n");
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"all.mrk"}));
    }
}

TEST_F(ResultStreamTest, StreamDroppedOrFailedLeavesThePreviousFile)
{
    WriteFileBytes("all.mrk", "previous\r\n");
    TRecordList records;
    {
        TResultStream dropped("all.mrk", false);
        Fill(records, {"one"});
        dropped.Take(records);
    }
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"all.mrk"}));

    // A write that stops half-way (file size limit): later records are only counted.
    {
        const TFileSizeLimit limit(100);
        TResultStream stream("all.mrk", false);
        for (int i = 0; i < 3; ++i) {
            Fill(records, {std::string(60, 'x')});
            stream.Take(records);
        }
        EXPECT_EQ(stream.Records(), 3u);
        EXPECT_THROW(stream.Finish(), EStreamError);
    }
    EXPECT_EQ(ReadFileBytes("all.mrk"), "previous\r\n");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"all.mrk"}));

    EXPECT_THROW(TResultStream("nofolder/all.mrk", false), EFCreateError);
}

}  // namespace
