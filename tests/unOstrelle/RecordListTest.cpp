// The block-held result records: every record read and written back exactly across block ends,
// records larger than a block, numbering (again and after more records) and clearing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "unOstrelle/RecordList.h"

namespace {

/// Records of varied lengths, several blocks' worth in all, with one larger than a block among them.
TStringList SampleRecords()
{
    TStringList records;
    for (size_t i = 0; i < 120000; ++i)
        records.push_back(std::string(i % 97, static_cast<char>('a' + i % 26)) + "\t" + std::to_string(i));
    records.insert(records.begin() + 60000, std::string(9 << 20, 'x'));
    records.push_back("");
    return records;
}

void AppendAll(TRecordList &list, const TStringList &records)
{
    for (const std::string &record : records)
        list.Append({record});
}

/// What Write puts into a file.
std::string Written(const TRecordList &list)
{
    std::FILE *file = std::tmpfile();
    EXPECT_TRUE(list.Write(fileno(file)));
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

TEST(RecordListTest, HoldsAndWritesEveryRecordAcrossBlocks)
{
    const TStringList records = SampleRecords();
    TRecordList list;
    list.Append({"ab", "", "c"});
    EXPECT_EQ(list[0], "abc");
    list.Clear();
    EXPECT_TRUE(list.Empty());
    AppendAll(list, records);
    ASSERT_EQ(list.Size(), records.size());
    EXPECT_TRUE(list.ToStringList() == records);
    EXPECT_TRUE(Written(list) == JoinLines(records));
}

TEST(RecordListTest, NumbersEveryHeldRecordEachTime)
{
    const TStringList records = SampleRecords();
    TRecordList list;
    AppendAll(list, records);
    list.Number();
    list.Append({"later"});
    list.Number();
    TStringList expected = records;
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = std::to_string(i + 1) + ".\t" + std::to_string(i + 1) + ".\t" + expected[i];
    expected.push_back(std::to_string(expected.size() + 1) + ".\tlater");
    ASSERT_EQ(list.Size(), expected.size());
    EXPECT_TRUE(list.ToStringList() == expected);
    EXPECT_TRUE(Written(list) == JoinLines(expected));

    list.Clear();
    list.Number();
    EXPECT_EQ(Written(list), "");
    list.Append({"one"});
    list.Number();
    EXPECT_EQ(Written(list), "1.\tone\r\n");
}

// Taking another list's records: into an empty list, copied (small lists), blocks taken over whole
// (large ones, also after unused blocks mapped ahead by numbering, and lists of small blocks); the
// list keeps working after, and so does the emptied one.
TEST(RecordListTest, TakesAllRecordsOfAnotherListInOrder)
{
    const TStringList large = SampleRecords();
    const TStringList small = {"one", "", "three"};
    struct TCase {
        const char *Name;
        const TStringList *Held;
        const TStringList *Taken;
        bool NumberFirst;
        size_t TakenBlockBytes = TRecordList::kDefaultBlockBytes;
    };
    const TCase cases[] = {
        {"small into empty", nullptr, &small, false},
        {"small into small", &small, &small, false},
        {"large into small", &small, &large, false},
        {"small into large", &large, &small, false},
        {"large into numbered", &small, &large, true},
        {"large of small blocks into small", &small, &large, false, 1 << 16},
        {"large of small blocks into empty", nullptr, &large, false, 1 << 16},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordList list;
        TStringList expected;
        if (c.Held) {
            AppendAll(list, *c.Held);
            expected = *c.Held;
        }
        if (c.NumberFirst) {
            list.Number();
            for (size_t i = 0; i < expected.size(); ++i)
                expected[i] = std::to_string(i + 1) + ".\t" + expected[i];
        }
        TRecordList other(c.TakenBlockBytes);
        AppendAll(other, *c.Taken);
        list.TakeAll(other);
        list.Append({"after"});
        expected.insert(expected.end(), c.Taken->begin(), c.Taken->end());
        expected.push_back("after");
        ASSERT_EQ(list.Size(), expected.size());
        EXPECT_TRUE(list.ToStringList() == expected);
        EXPECT_TRUE(Written(list) == JoinLines(expected));
        EXPECT_TRUE(other.Empty());
        other.Append({"again"});
        EXPECT_EQ(Written(other), "again\r\n");
    }
}

TEST(RecordListTest, WriteFailsOnAClosedDescriptor)
{
    TRecordList list;
    list.Append({"one"});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_FALSE(list.Write(fds[1]));
}

}  // namespace
