// Build-time tool: turns WordNet's lemma indexes, exception lists and sense-tag counts into the library's
// base-form table.
// Usage: mydll_make_table WORDNET_DIR OUTPUT_FILE
#include "MyDLL/TableBuilder.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using mydll::TPartOfSpeech;

struct TPosFiles {
    TPartOfSpeech Pos;
    const char *Index;
    const char *Exceptions;
};

constexpr TPosFiles kPosFiles[] = {
    {TPartOfSpeech::Noun, "index.noun", "noun.exc"},
    {TPartOfSpeech::Verb, "index.verb", "verb.exc"},
    {TPartOfSpeech::Adjective, "index.adj", "adj.exc"},
    {TPartOfSpeech::Adverb, "index.adv", "adv.exc"},
};

// Multi-word entries (joined by "_") can never be one token of a sentence.
bool SingleWord(const std::string &word)
{
    return word.find('_') == std::string::npos;
}

std::ifstream OpenInput(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return in;
}

// Index lines start with the lemma; the licence text at the top starts with blanks.
void AddLemmas(mydll::TTableBuilder &builder, const std::string &path, TPartOfSpeech pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ')
            continue;
        const std::string lemma = line.substr(0, line.find(' '));
        if (SingleWord(lemma))
            builder.AddLemma(lemma, pos);
    }
}

// Irregular forms that WordNet leaves to its rules, where the rules would prefer another part of speech
// (does: the noun doe before the verb do).
struct TExtraIrregular {
    const char *Form;
    const char *Base;
    TPartOfSpeech Pos;
};
constexpr TExtraIrregular kExtraIrregulars[] = {{"does", "do", TPartOfSpeech::Verb}};

// Exception lines are an inflected form followed by its base forms, most common first.
void AddExceptions(mydll::TTableBuilder &builder, const std::string &path, TPartOfSpeech pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string form, base;
        if (!(fields >> form) || !SingleWord(form))
            continue;
        while (fields >> base)
            if (SingleWord(base))
                builder.AddIrregular(form, base, pos);
    }
}

// Sense-tag count lines are "lemma%sense_key sense_number tag_count"; a lemma's counts are summed over
// all its senses and parts of speech.
void AddTagCounts(mydll::TTableBuilder &builder, const std::string &path)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        std::uint32_t sense = 0, count = 0;
        if (!(fields >> key >> sense >> count))
            continue;
        const std::string lemma = key.substr(0, key.find('%'));
        if (SingleWord(lemma))
            builder.AddTagCount(lemma, count);
    }
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot create " + path);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: mydll_make_table WORDNET_DIR OUTPUT_FILE\n";
        return 2;
    }
    const std::string dir = argv[1];
    try {
        mydll::TTableBuilder builder;
        for (const auto &files : kPosFiles)
            AddLemmas(builder, dir + "/" + files.Index, files.Pos);
        for (const auto &files : kPosFiles)
            AddExceptions(builder, dir + "/" + files.Exceptions, files.Pos);
        for (const auto &extra : kExtraIrregulars)
            builder.AddIrregular(extra.Form, extra.Base, extra.Pos);
        AddTagCounts(builder, dir + "/cntlist.rev");
        WriteFile(argv[2], builder.Build());
    } catch (const std::exception &e) {
        std::cerr << "mydll_make_table: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
