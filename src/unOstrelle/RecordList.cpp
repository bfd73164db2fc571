// TRecordList: blocks of a few MB, mapped at a 2 MB boundary and offered to the kernel for huge
// pages, so that filling them takes few page faults (or smaller blocks of plain pages, for lists
// that hold few records at a time); records never cross a block's end.
#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <sys/mman.h>

#include "ComFunc/LargeBlock.h"
#include "unOstrelle/RecordList.h"

namespace {

constexpr size_t kPage = size_t{1} << 12;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNumberMark = ".\t";

/// The running number of record `index` in decimal, written into `digits`.
std::string_view NumberText(size_t index, char (&digits)[24])
{
    const auto end = std::to_chars(digits, digits + sizeof digits, index + 1).ptr;
    return std::string_view(digits, static_cast<size_t>(end - digits));
}

size_t RoundUp(size_t size, size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

}  // namespace

TRecordList::~TRecordList()
{
    for (const TBlock &block : FBlocks)
        FreeBlock(block);
}

TRecordList::TBlock TRecordList::NewBlock(size_t atLeast) const
{
    const size_t wanted = atLeast > FBlockBytes ? atLeast : FBlockBytes;
    if (FBlockBytes >= kLargeBlockBytes) {
        const size_t capacity = RoundUp(wanted, kLargeBlockBytes);
        return TBlock{NewLargeBlock(capacity).release(), capacity, 0, true};
    }
    // Mapped on its own, so that the pages go back to the kernel as soon as the block is freed, and
    // backed at once, as records are about to be written into it.
    const size_t capacity = RoundUp(wanted, kPage);
    void *mapped = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    PopulateForWriting(mapped, capacity);
    return TBlock{static_cast<char *>(mapped), capacity, 0, false};
}

void TRecordList::FreeBlock(const TBlock &block)
{
    if (block.Data == nullptr)
        return;
    if (block.Large)
        FreeLargeBlock(block.Data, block.Capacity);
    else
        ::munmap(block.Data, block.Capacity);
}

char *TRecordList::Reserve(size_t size)
{
    // Blocks after the one being filled were mapped ahead of time and are filled in turn.
    while (FBlocks.empty() || FBlocks[FLast].Capacity - FBlocks[FLast].Used < size) {
        if (FBlocks.empty() || FLast + 1 == FBlocks.size()) {
            FBlocks.reserve(FBlocks.size() + 1);
            FBlocks.push_back(NewBlock(size));
            FLast = FBlocks.size() - 1;
        } else {
            ++FLast;
        }
    }
    TBlock &block = FBlocks[FLast];
    FPlaces.push_back(uint64_t{FLast} << kOffsetBits | block.Used);
    char *room = block.Data + block.Used;
    block.Used += size;
    return room;
}

void TRecordList::Append(std::initializer_list<std::string_view> parts)
{
    size_t size = kLineEnd.size();
    for (std::string_view part : parts)
        size += part.size();
    char *out = Reserve(size);
    for (std::string_view part : parts) {
        if (part.empty())
            continue;  // an empty view may have no data pointer at all
        std::memcpy(out, part.data(), part.size());
        out += part.size();
    }
    std::memcpy(out, kLineEnd.data(), kLineEnd.size());
}

void TRecordList::TakeAll(TRecordList &other)
{
    if (Empty()) {
        TakeFrom(other);  // this list's blocks, none used, go to `other`
    } else if (other.UsedBytes() >= kDefaultBlockBytes / 2) {
        // Records never cross a block's end, so whole blocks may follow the last one held; any
        // unused blocks mapped ahead stay in between and write nothing.
        const uint64_t shift = uint64_t{FBlocks.size()} << kOffsetBits;
        FLast = FBlocks.size() + other.FLast;
        FBlocks.insert(FBlocks.end(), other.FBlocks.begin(), other.FBlocks.end());
        FPlaces.reserve(FPlaces.size() + other.FPlaces.size());
        for (const uint64_t place : other.FPlaces)
            FPlaces.push_back(place + shift);
        other.FBlocks.clear();
        other.FPlaces.clear();
        other.FLast = 0;
        return;
    } else {
        CopyFrom(other);
    }
    other.Clear();
}

void TRecordList::CopyFrom(const TRecordList &other)
{
    for (size_t first = 0; first < other.Size();) {
        const size_t block = other.BlockOf(first);
        size_t end = first + 1;
        while (end < other.Size() && other.BlockOf(end) == block)
            ++end;
        const size_t from = other.Begin(first);
        const size_t bytes = other.FBlocks[block].Used - from;
        char *room = Reserve(bytes);  // places the first record
        std::memcpy(room, other.FBlocks[block].Data + from, bytes);
        const uint64_t place = FPlaces.back();
        for (size_t i = first + 1; i < end; ++i)
            FPlaces.push_back(place + (other.Begin(i) - from));
        first = end;
    }
}

size_t TRecordList::UsedBytes() const
{
    size_t used = 0;
    for (const TBlock &block : FBlocks)
        used += block.Used;
    return used;
}

std::string_view TRecordList::operator[](size_t index) const
{
    const size_t block = BlockOf(index);
    const size_t begin = Begin(index);
    const size_t end =
        index + 1 < FPlaces.size() && BlockOf(index + 1) == block ? Begin(index + 1) : FBlocks[block].Used;
    return std::string_view(FBlocks[block].Data + begin, end - begin - kLineEnd.size());
}

void TRecordList::Number()
{
    // The numbered records are built in a second list; each block of the old one is released as
    // soon as its records are copied, so the records exist twice only one block at a time. Every
    // block the second list needs is mapped first (untouched mapped memory costs nothing), so
    // nothing can fail once the first old block is gone.
    TRecordList numbered(FBlockBytes);
    numbered.FPlaces.reserve(FPlaces.size());
    char digits[24];
    size_t room = 0;
    for (size_t i = 0; i < FPlaces.size(); ++i) {
        const size_t size =
            NumberText(i, digits).size() + kNumberMark.size() + (*this)[i].size() + kLineEnd.size();
        if (numbered.FBlocks.empty() || room < size) {
            numbered.FBlocks.reserve(numbered.FBlocks.size() + 1);
            numbered.FBlocks.push_back(NewBlock(size));
            room = numbered.FBlocks.back().Capacity;
        }
        room -= size;
    }
    for (size_t i = 0; i < FPlaces.size(); ++i) {
        numbered.Append({NumberText(i, digits), kNumberMark, (*this)[i]});
        const size_t block = BlockOf(i);
        if (i + 1 == FPlaces.size() || BlockOf(i + 1) != block) {
            FreeBlock(FBlocks[block]);
            FBlocks[block].Data = nullptr;
        }
    }
    FPlaces.clear();
    for (const TBlock &block : FBlocks)
        FreeBlock(block);
    FBlocks.clear();
    TakeFrom(numbered);
}

void TRecordList::TakeFrom(TRecordList &other)
{
    FBlocks.swap(other.FBlocks);
    FPlaces.swap(other.FPlaces);
    std::swap(FLast, other.FLast);
}

void TRecordList::Clear()
{
    for (size_t i = 1; i < FBlocks.size(); ++i)
        FreeBlock(FBlocks[i]);
    if (!FBlocks.empty()) {
        FBlocks.resize(1);
        FBlocks[0].Used = 0;
    }
    FLast = 0;
    FPlaces.clear();
}

bool TRecordList::Write(int fd) const
{
    for (const TBlock &block : FBlocks)
        if (!WriteBytes(fd, std::string_view(block.Data, block.Used)))
            return false;
    return true;
}

bool TRecordList::WriteNumbered(int fd, size_t firstNumber) const
{
    // Gathered in a buffer of bounded size, so that a large list is never held twice.
    constexpr size_t kBufferBytes = size_t{1} << 18;
    std::string buffer;
    buffer.reserve(kBufferBytes);
    char digits[24];
    for (size_t i = 0; i < FPlaces.size(); ++i) {
        const std::string_view number = NumberText(firstNumber - 1 + i, digits);
        const std::string_view record = (*this)[i];
        if (buffer.size() + number.size() + kNumberMark.size() + record.size() + kLineEnd.size() >
                kBufferBytes &&
            !buffer.empty()) {
            if (!WriteBytes(fd, buffer))
                return false;
            buffer.clear();
        }
        buffer.append(number).append(kNumberMark).append(record).append(kLineEnd);
    }
    return WriteBytes(fd, buffer);
}

TStringList TRecordList::ToStringList() const
{
    TStringList records;
    records.reserve(FPlaces.size());
    for (size_t i = 0; i < FPlaces.size(); ++i)
        records.emplace_back((*this)[i]);
    return records;
}
