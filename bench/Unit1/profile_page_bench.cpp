// profile_page_bench: how long the window's Profile tab takes over the profile of a whole run
// (by default the marking benchmark's corpus): filling it, sorting each column of the per-file
// table and of the glossary, filtering the glossary, and switching the sentence view between
// files and numbers of new words. Each step counts until the tab is painted again; the largest
// of a few repeats is shown. Runs on the offscreen platform.
// usage: profile_page_bench WORDLIST INPUT...
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "Unit1/ProfilePage.h"
#include "unOstrelle/RunDriver.h"
#include "unProfile/ProfileRecorder.h"

namespace {

/// No dialog is ever shown: the benchmark saves nothing.
class TNoDialogs : public IDialogs {
public:
    void ShowMessage(const std::string &) override { }
    bool Confirm(const std::string &) override { return false; }
    void ShowError(const std::string &) override { }
    std::optional<std::string> SelectFolder(const std::string &) override { return {}; }
    std::optional<std::string> OpenWordList(const std::string &) override { return {}; }
    std::optional<std::string> SaveResults(const std::string &, const std::string &) override { return {}; }
    void OpenFolderInShell(const std::string &) override { }
};

/// The profile of marking `inputs` as the window keeps it (no result file is written).
TProfile WindowProfile(const std::string &wordList, const std::vector<std::string> &inputs)
{
    TRunRequest request;
    request.WordListPath = wordList;
    request.Inputs = inputs;
    request.Saving = TSaveMode::Combined;
    TRunHooks hooks;
    hooks.ChooseCombinedTarget = [] { return std::optional<TCombinedTarget>(); };
    TProfileRecorder recorder(request, WindowKeeping(inputs));
    recorder.Attach(hooks);
    return recorder.Finish(RunMarking(request, hooks));
}

/// Milliseconds for `step` and the repaint of `page` after it, the largest of `repeats`.
double Timed(QWidget &page, int repeats, const std::function<void(int)> &step)
{
    double most = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        step(repeat);
        QApplication::processEvents();
        page.repaint();
        most = std::max(most, double(timer.nsecsElapsed()) / 1e6);
    }
    return most;
}

void Print(const char *what, double ms)
{
    std::printf("%-56s %8.1f ms\n", what, ms);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WORDLIST INPUT...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<std::string> inputs(argv + 2, argv + argc);

    QElapsedTimer collecting;
    collecting.start();
    TProfile profile = WindowProfile(argv[1], inputs);
    std::printf("run with the profile: %lld ms, %lld sentences, %zu glossary words\n",
                static_cast<long long>(collecting.elapsed()), static_cast<long long>(profile.Total.Sentences),
                profile.Glossary.size());

    TNoDialogs dialogs;
    TProfilePage page(dialogs);
    page.resize(1400, 1000);
    page.show();
    QApplication::processEvents();
    auto *files = page.findChild<QTableView *>("tvFiles");
    auto *glossary = page.findChild<QTableView *>("tvGlossary");
    auto *sentences = page.findChild<QTableView *>("tvSentences");
    auto *filter = page.findChild<QLineEdit *>("edtGlossaryFilter");
    auto *file = page.findChild<QComboBox *>("cbxProfileFile");
    auto *newWords = page.findChild<QComboBox *>("cbxNewWords");

    Print("fill the tab", Timed(page, 1, [&](int) { page.ShowProfile(std::move(profile)); }));
    for (int column = 0; column < files->model()->columnCount(); ++column)
        Print(("sort files by column " + std::to_string(column)).c_str(), Timed(page, 2, [&](int repeat) {
                  files->sortByColumn(column, repeat % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
              }));
    for (int column = 0; column < glossary->model()->columnCount(); ++column)
        Print(("sort glossary by column " + std::to_string(column)).c_str(), Timed(page, 2, [&](int repeat) {
                  glossary->sortByColumn(column, repeat % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
              }));
    const char *typed[] = {"e", "er", "ere", "er", "e", ""};
    Print("filter the glossary (one key)",
          Timed(page, 6, [&](int repeat) { filter->setText(typed[repeat]); }));
    Print("scroll the glossary to its end", Timed(page, 1, [&](int) { glossary->scrollToBottom(); }));
    auto *note = page.findChild<QLabel *>("lblSentenceNote");
    for (int choice = 0; choice < newWords->count(); ++choice) {
        const double ms = Timed(page, 1, [&](int) { newWords->setCurrentIndex(choice); });
        const std::string what = "sentences of all files, " + newWords->currentText().toStdString() + " (" +
            std::to_string(sentences->model()->rowCount()) + " rows)";
        Print(what.c_str(), ms);
        if (!note->text().isEmpty())
            std::printf("  %s\n", note->text().toStdString().c_str());
    }
    Print("sentences of one file", Timed(page, 3, [&](int repeat) { file->setCurrentIndex(1 + repeat); }));
    Print("sentences of all files again", Timed(page, 1, [&](int) { file->setCurrentIndex(0); }));
    Print("scroll the sentences to their end", Timed(page, 1, [&](int) { sentences->scrollToBottom(); }));

    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", double(usage.ru_maxrss) / 1024);
    return 0;
}
