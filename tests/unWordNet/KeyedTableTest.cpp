// The keyed table file: what is built is found, and a missing, foreign or damaged file is refused
// with a message naming it.
#include "unWordNet/KeyedTable.h"

#include <gtest/gtest.h>

#include "support/ExpectThrowMsg.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

constexpr TTableMagic kMagic = {'T', 'e', 's', 't', 'K', 'e', 'y', '1'};

// Builds word0 to word99, whose payloads are i copies of 'x' (word0's is empty), plus "walk" set
// twice; the 256-character key and the empty key add nothing, giving 101 entries.
std::string SmallTable()
{
    TKeyedTableBuilder builder;
    for (int i = 0; i < 100; ++i)
        builder.Set("word" + std::to_string(i), std::string(static_cast<size_t>(i), 'x'));
    builder.Set("walk", "first");
    builder.Set("walk", "second");            // replaces
    builder.Set(std::string(256, 'k'), "x");  // too long a key: ignored
    builder.Set("", "x");
    return builder.Build(kMagic);
}

TEST(KeyedTable, FindsWhatWasBuilt)
{
    const TKeyedTable table = TKeyedTable::FromBytes(SmallTable(), "t", kMagic, "test table");
    // 100 numbered words plus one "walk": the second Set of "walk" replaces its payload instead of
    // adding an entry, and the two refused keys are not counted.
    EXPECT_EQ(table.Size(), 101u);
    EXPECT_EQ(table.Find("walk"), "second");
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(table.Find("word" + std::to_string(i)), std::string(static_cast<size_t>(i), 'x'));
    EXPECT_FALSE(table.Find("word100"));
    EXPECT_FALSE(table.Find(""));
    EXPECT_FALSE(table.Find(std::string(256, 'k')));
    size_t visited = 0;
    // The callback always returns true, so a true result with a count of 101 shows every payload
    // was visited once.
    EXPECT_TRUE(table.EveryPayload([&](std::string_view) { return ++visited > 0; }));
    EXPECT_EQ(visited, 101u);
}

TEST(KeyedTable, LoadsFromItsFileAndRefusesBadOnes)
{
    TTempFolder folder;
    const std::string good = SmallTable();
    WriteFileBytes(folder.PathOf("good.bin"), good);
    EXPECT_EQ(TKeyedTable::Load(folder.PathOf("good.bin"), kMagic, "test table").Find("walk"), "second");

    const std::string missing = folder.PathOf("missing.bin");
    // The message ends with the system's error text for a missing file.
    EXPECT_THROW_MSG(TKeyedTable::Load(missing, kMagic, "test table"), EKeyedTableError,
                     "cannot read test table \"" + missing + "\": No such file or directory");
    // Differs from kMagic only in its last byte, which is enough for the bytes to be refused.
    constexpr TTableMagic kOther = {'T', 'e', 's', 't', 'K', 'e', 'y', '2'};
    const std::string damaged = "cannot read test table \"t\": not such a table, or damaged";
    EXPECT_THROW_MSG(TKeyedTable::FromBytes(good, "t", kOther, "test table"), EKeyedTableError, damaged);
    struct TDamage {
        const char *Name;
        std::string Bytes;
    };
    std::string wrongOffset = good;
    // Byte 24 is the first byte after the 24 bytes the "header only" case keeps; flipping its low
    // bit alters the first slot.
    wrongOffset[24] ^= 1;  // the first slot points elsewhere, or at a record out of order
    const TDamage damages[] = {
        {"empty", ""},
        {"header only", good.substr(0, 24)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"slot changed", wrongOffset},
    };
    // Each kind of damage, and the wrong magic above, must give the same message, so callers
    // cannot tell them apart.
    for (const TDamage &damage : damages)
        EXPECT_THROW_MSG(TKeyedTable::FromBytes(damage.Bytes, "t", kMagic, "test table"), EKeyedTableError,
                         damaged)
            << damage.Name;
}

}  // namespace
