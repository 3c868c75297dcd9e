/*
 * Runs the saving of the edit window in rounds. A change goes to the scheduler, which sets the
 * one-shot timer; the timer starts the saver, and the background writer posts each finished write
 * back to this thread until Collect says the round is over. The end of a round is then entered in
 * the scheduler, failures and conflicts are shown, and the timer is set again. Closing and
 * termination skip the timer and run their rounds directly, on the same scheduler and saver.
 */
#include "Main/TEditSaving.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TStoreLoad.h"
#include "toolkit/TApplicationGuard.h"
#include "toolkit/TErrorBox.h"
#include "toolkit/TQuestionBox.h"

namespace {

// File names are kept as the file system's bytes, so they are decoded with its encoding, while the
// saver's messages are read as UTF-8.
QString FileText(const std::string& fileName) {
    return QFile::decodeName(fileName.c_str());
}

}  // namespace

TEditSaving::TEditSaving(TEditSession& session, const TStoreLoad& load, QObject* parent)
    : QObject(parent), SaveTimer(new QTimer(this)), session_(session) {
    elapsed_.start();
    Clock = [this] { return elapsed_.elapsed(); };
    SaveTimer->setObjectName("SaveTimer");
    SaveTimer->setSingleShot(true);
    connect(SaveTimer, &QTimer::timeout, this,
            TApplicationGuard::Guarded([this] { SaveTimerTimer(); }));
    // The writer's thread only posts the word; everything else happens on this one.
    writer_.OnFinished = [this] {
        // This object is the call's context, so Qt drops a posted call once the object is
        // destroyed.
        QMetaObject::invokeMethod(
            this, [this] { TApplicationGuard::Run([this] { WriteFinished(); }); },
            Qt::QueuedConnection);
    };
    saver_ = std::make_unique<TStoreSaver>(session_, writer_, load);
}

TEditSaving::~TEditSaving() {
    // The writer's callback captures this object, so the wait has to happen while the members
    // still exist.
    saver_->WaitForRound();
}

void TEditSaving::Changed() {
    scheduler_.Changed(Clock());
    Arm();
    if (OnStateChanged) {
        OnStateChanged();
    }
}

void TEditSaving::Arm() {
    if (!scheduler_.Waiting() || scheduler_.Running()) {
        SaveTimer->stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(0, scheduler_.NextDue() - Clock());
    // An overdue save gives a wait of 0, and a long one is cut to a minute: with 90 000 ms to go
    // the timer fires after 60 000, SaveTimerTimer finds nothing due and arms it for the remaining
    // 30 000.
    SaveTimer->start(static_cast<int>(std::min<std::int64_t>(wait, 60'000)));
}

void TEditSaving::SaveTimerTimer() {
    const std::int64_t now = Clock();
    if (!scheduler_.Due(now)) {
        Arm();
        return;
    }
    scheduler_.Started();
    saver_->Start();
    // When Collect already answers true, the round ends here; otherwise WriteFinished ends it
    // later.
    if (saver_->Collect()) {
        RoundEnded();
    }
}

void TEditSaving::WriteFinished() {
    if (saver_->Collect()) {
        RoundEnded();
    }
}

void TEditSaving::WaitForSave() {
    if (!saver_->Busy()) {
        return;
    }
    saver_->WaitForRound();
    RoundEnded();
}

void TEditSaving::RoundEnded() {
    // Finished comes before Report, so the schedule no longer counts as running while a box is
    // open. It hears of success only if the round saved and nothing is left to write.
    scheduler_.Finished(Clock(), saver_->LastRoundSaved() && !saver_->HasWork());
    if (Report()) {
        scheduler_.Changed(Clock());
    }
    Arm();
    if (OnStateChanged) {
        OnStateChanged();
    }
}

bool TEditSaving::Report() {
    // A box waits in an event loop of its own, where the next write may end; that one's news
    // waits for the next report.
    if (reporting_) {
        return false;
    }
    reporting_ = true;
    // Lowers the flag on every way out, an exception included; left raised, it would silence all
    // later reports.
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{reporting_};
    for (const TStoreSaver::TFailure& failure : saver_->TakeFailures()) {
        TErrorBox::Show(QStringLiteral("Не удалось сохранить файл: %1\nИзменения остались в "
                                       "окне; следующее сохранение попробует снова.")
                            .arg(QString::fromStdString(failure.Message)),
                        FileText(failure.FileName));
    }
    bool resolved = false;
    for (const TStoreSaver::TConflict& conflict : saver_->TakeConflicts()) {
        QString message;
        QStringList answers;
        if (conflict.File == nullptr) {
            message = QStringLiteral(
                "Папка этого файла удалена в окне, но другая программа изменила файл после того, "
                "как окно его прочитало:\n%1\n\nУдалить файл или оставить его и показать как "
                "папку?");
            answers = {QStringLiteral("Удалить файл"), QStringLiteral("Оставить файл")};
        } else if (conflict.File == session_.Root().Trash()) {
            message = QStringLiteral(
                "Другая программа изменила корзину после того, как окно её прочитало:\n%1\n\n"
                "Записать корзину окна поверх или объединить обе?");
            answers = {QStringLiteral("Записать корзину окна"), QStringLiteral("Объединить")};
        } else {
            message = QStringLiteral(
                "Другая программа изменила файл после того, как окно его прочитало:\n%1\n\n"
                "Записать поверх него версию окна или сохранить её в новый файл и показать обе?");
            answers = {QStringLiteral("Записать версию окна"), QStringLiteral("Сохранить обе")};
        }
        const int answer = TQuestionBox::Ask(QStringLiteral("Vestamoor"),
                                             message.arg(FileText(conflict.FileName)), answers, 1);
        // Only the position of the answer counts: in all three lists the first one keeps the
        // window's version, and any other result becomes srBoth. A new list must keep that order.
        saver_->Resolve(conflict, answer == 0 ? TStoreSaver::srWindow : TStoreSaver::srBoth);
        resolved = true;
        if (OnStoreChanged) {
            OnStoreChanged();
        }
    }
    return resolved;
}

bool TEditSaving::Unsaved() const {
    return saver_->Busy() || saver_->HasWork() || scheduler_.Waiting();
}

void TEditSaving::SaveAtEnd() {
    // Resolving a conflict leaves work for another round: a conflict in round one is written in
    // round two, which returns if it meets none. Failures alone start no further round, and the
    // limit keeps a file that changes again and again from holding up the end.
    for (int round = 0; round < 4; ++round) {
        scheduler_.Started();
        saver_->SaveNow();
        scheduler_.Finished(Clock(), saver_->LastRoundSaved());
        for (const TStoreSaver::TFailure& failure : saver_->TakeFailures()) {
            std::fprintf(stderr, "vestamoor: %s: %s\n", failure.FileName.c_str(),
                         failure.Message.c_str());
        }
        const std::vector<TStoreSaver::TConflict> conflicts = saver_->TakeConflicts();
        for (const TStoreSaver::TConflict& conflict : conflicts) {
            saver_->Resolve(conflict, TStoreSaver::srBoth);
        }
        if (conflicts.empty()) {
            return;
        }
    }
}

bool TEditSaving::SaveAtClose() {
    // Each conflict answered leaves something to save; a few rounds see them all written.
    for (int round = 0; round < 4; ++round) {
        scheduler_.Started();
        saver_->SaveNow();
        scheduler_.Finished(Clock(), saver_->LastRoundSaved());
        if (!Report()) {
            break;
        }
    }
    if (saver_->LastRoundSaved() && !saver_->HasWork()) {
        return true;
    }
    const int answer = TQuestionBox::Ask(
        QStringLiteral("Vestamoor"),
        QStringLiteral("Не все изменения удалось сохранить. Закрыть окно без них?"),
        {QStringLiteral("Закрыть"), QStringLiteral("Не закрывать")}, 1);
    if (answer != 0) {
        // The window stays open, and the rounds above did not set the timer, so a save still
        // waiting needs it here.
        Arm();
    }
    return answer == 0;
}
