// Reading the base-form table: round trip through the builder, refusal of missing and damaged files,
// and its place beside the library file.
#include "MyDLL/BaseFormTable.h"
#include "MyDLL/TableBuilder.h"
#include "MyDLL/TableLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/ExpectThrowMsg.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace mydll {
namespace {

// Builds a table of three words, walk, went and his: the 68-byte word is dropped as too long, and
// ghost is dropped because it is neither lemma nor irregular form and has no flags.
std::string SmallTableBytes()
{
    TTableBuilder b;
    b.AddLemma("walk", TPartOfSpeech::Noun);
    b.AddLemma("walk", TPartOfSpeech::Verb);
    b.AddLemma(std::string(68, 'x'), TPartOfSpeech::Noun);  // too long to be stored
    b.AddIrregular("went", "go", TPartOfSpeech::Verb);
    // Naming walk as its own verb exception sets the verb bit of ListsItselfMask instead of
    // storing an Irregular entry, which FindsWhatWasBuilt checks as an empty Irregular slot.
    b.AddIrregular("walk", "walk", TPartOfSpeech::Verb);  // the verb's exception list names the word itself
    b.AddTagCount("went", TPartOfSpeech::Verb, 2);
    // Counts for one word and part of speech add up, so went ends with 2 + 3 = 5.
    b.AddTagCount("went", TPartOfSpeech::Verb, 3);  // summed over senses
    b.AddTagCount("walk", TPartOfSpeech::Noun, 60000);
    // Two counts of 60000 would sum to 120000, so the stored noun count stops at kMaxTagCount
    // instead.
    b.AddTagCount("walk", TPartOfSpeech::Noun, 60000);  // saturates
    b.AddTagCount("walk", TPartOfSpeech::Verb, 9);      // kept per part of speech
    b.AddTagCount("ghost", TPartOfSpeech::Noun, 7);     // neither lemma nor irregular form: not stored
    b.AddFlags("walk", kGradable | kName);
    b.AddFlags("his", kFunctionWord);  // stored although no lemma
    return b.Build();
}

TEST(BaseFormTable, FindsWhatWasBuilt)
{
    const TBaseFormTable table = TBaseFormTable::FromBytes(SmallTableBytes(), "t");
    EXPECT_EQ(table.Size(), 3u);
    const auto walk = table.Find("walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->LemmaMask, LemmaBit(TPartOfSpeech::Noun) | LemmaBit(TPartOfSpeech::Verb));
    EXPECT_EQ(walk->ListsItselfMask, LemmaBit(TPartOfSpeech::Verb));
    EXPECT_EQ(walk->TagCount(TPartOfSpeech::Noun), kMaxTagCount);
    EXPECT_EQ(walk->TagCount(TPartOfSpeech::Verb), 9);
    EXPECT_EQ(walk->Flags, kGradable | kName);
    EXPECT_TRUE(walk->Irregular[static_cast<int>(TPartOfSpeech::Verb)].empty());
    const auto went = table.Find("went");
    ASSERT_TRUE(went);
    // went is no lemma, so its LemmaMask is 0, yet its verb exception still leads to go.
    EXPECT_EQ(went->LemmaMask, 0);
    EXPECT_EQ(went->Irregular[static_cast<int>(TPartOfSpeech::Verb)], "go");
    EXPECT_EQ(went->ListsItselfMask, 0);
    EXPECT_EQ(went->TotalTagCount(), 5u);
    const auto his = table.Find("his");
    ASSERT_TRUE(his);
    EXPECT_TRUE(his->Has(kFunctionWord));
    EXPECT_FALSE(table.Find("ghost"));
    // Find does no reduction: walks is absent even though its base walk is stored.
    EXPECT_FALSE(table.Find("walks"));
    // The over-long word was never stored, so looking it up fails like any unknown word.
    EXPECT_FALSE(table.Find(std::string(68, 'x')));
    EXPECT_FALSE(table.Find(""));
}

TEST(BaseFormTable, RefusesDamagedBytes)
{
    const std::string good = SmallTableBytes();
    // The damage cases treat the bytes as a 24-byte header followed by 16 four-byte slots, with
    // the records after them, so poolStart is the first 88 bytes.
    const std::string poolStart = good.substr(0, 24 + 16 * 4);  // header and 16 slots
    struct TDamage {
        const char *What;
        std::function<std::string()> Make;
    };
    const TDamage damages[] = {
        {"empty", [] { return std::string(); }},
        {"one byte short", [&] { return good.substr(0, good.size() - 1); }},
        {"one byte more", [&] { return good + "x"; }},
        {"wrong magic",
         [&] {
             std::string bad = good;
             bad[0] = 'X';
             return bad;
         }},
        {"slot past the pool",
         [&] {
             std::string bad = good;
             // Slots whose four bytes are all 0xff are left alone as unused; every other slot is
             // overwritten with the same four bytes, which this case expects to point beyond the
             // end of the pool.
             for (std::size_t slot = 24; slot < 24 + 16 * 4; slot += 4)
                 if (bad.compare(slot, 4, "\xff\xff\xff\xff") != 0)
                     bad.replace(slot, 4, "\x00\x00\x01\x00", 4);
             return bad;
         }},
        {"slot into the middle of a record",
         [&] {
             std::string bad = good;
             for (std::size_t slot = 24; slot < 24 + 16 * 4; slot += 4)
                 if (bad.compare(slot, 4, "\xff\xff\xff\xff") != 0) {
                     // Raising the first byte of the first used slot by one moves that slot off
                     // the start of its record.
                     bad[slot] = static_cast<char>(bad[slot] + 1);
                     break;
                 }
             return bad;
         }},
        {"records out of slot order",
         [&] {
             std::string bad = good;
             std::size_t first = 0;
             // Swaps the first two used slots, so the records no longer follow the order of their
             // slots.
             for (std::size_t slot = 24; slot < 24 + 16 * 4; slot += 4)
                 if (bad.compare(slot, 4, "\xff\xff\xff\xff") == 0)
                     continue;
                 else if (first == 0)
                     first = slot;
                 else {
                     for (std::size_t i = 0; i < 4; ++i)
                         std::swap(bad[first + i], bad[slot + i]);
                     break;
                 }
             return bad;
         }},
        {"word longer than any stored word",
         [&] { return poolStart + std::string(1, '\x7f') + good.substr(poolStart.size() + 1); }},
    };
    for (const auto &d : damages) {
        SCOPED_TRACE(d.What);
        // Every kind of damage produces one and the same message, which does not say which check
        // failed.
        EXPECT_THROW_MSG(TBaseFormTable::FromBytes(d.Make(), "t.bin"), ETableError,
                         "cannot read base-form table \"t.bin\": not a base-form table, or damaged");
    }
}

class TableFiles : public ::testing::Test {
protected:
    std::string Write(const std::string &name, const std::string &bytes)
    {
        WriteFileBytes(FFolder.PathOf(name), bytes);
        return FFolder.PathOf(name);
    }
    TTempFolder FFolder;
    const std::string FDir = FFolder.Path();
};

TEST_F(TableFiles, MissingOrUnreadableFilesAreNamedWithTheReason)
{
    EXPECT_THROW_MSG(TBaseFormTable::Load(FDir + "/missing.bin"), ETableError,
                     "cannot read base-form table \"" + FDir + "/missing.bin\": No such file or directory");
    // A directory is reported with the system's reason, in the same form as a missing file.
    EXPECT_THROW_MSG(TBaseFormTable::Load(FDir), ETableError,
                     "cannot read base-form table \"" + FDir + "\": Is a directory");
    const std::string empty = Write("empty.bin", "");
    // An empty file opens without error but is refused as a table, with the same message as a
    // damaged one.
    EXPECT_THROW_MSG(TBaseFormTable::Load(empty), ETableError,
                     "cannot read base-form table \"" + empty + "\": not a base-form table, or damaged");
    const std::string damaged = Write("damaged.bin", "junk");
    EXPECT_THROW_MSG(TBaseFormTable::Load(damaged), ETableError,
                     "cannot read base-form table \"" + damaged + "\": not a base-form table, or damaged");
    EXPECT_TRUE(TBaseFormTable::Load(Write("good.bin", SmallTableBytes())).Find("walk"));
}

TEST_F(TableFiles, TheTableLiesBesideTheRealLibraryFileBehindSymbolicLinks)
{
    std::filesystem::create_directories(FDir + "/real/lib");
    std::filesystem::create_directory_symlink(FDir + "/real/lib", FDir + "/linked");
    // The link is resolved, so the expected path runs through the canonical folder and real/lib,
    // never through linked.
    EXPECT_EQ(TablePathBeside(FDir + "/linked/libMyDLL.so"),
              (std::filesystem::canonical(FDir) / "real/lib" / kTableFileName).string());
}

TEST(TableLocation, BesideTheLibraryFile)
{
    EXPECT_EQ(TablePathBeside("/usr/lib/ostrelle/libMyDLL.so"), "/usr/lib/ostrelle/MyDLL-baseforms.bin");
    // The ".." after bin removes bin, so the table lands in /opt/o/lib/ostrelle.
    EXPECT_EQ(TablePathBeside("/opt/o/bin/../lib/ostrelle/libMyDLL.so"),
              "/opt/o/lib/ostrelle/MyDLL-baseforms.bin");
    // A relative library path is resolved against the current working directory.
    EXPECT_EQ(TablePathBeside("lib/libMyDLL.so"),
              (std::filesystem::current_path() / "lib" / kTableFileName).string());
    // The test program holds its own code; the loader names it by its path.
    static const int kHere = 0;
    // The address of a static in the test program must map to the program's own file; both sides
    // are made canonical so that links do not cause a mismatch.
    EXPECT_EQ(std::filesystem::canonical(FileHolding(&kHere)), std::filesystem::canonical("/proc/self/exe"));
}

}  // namespace
}  // namespace mydll
