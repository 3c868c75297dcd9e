#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

#include "VMEdit/TBackgroundWriter.h"
#include "VMEdit/TSaveScheduler.h"
#include "VMEdit/TStoreSaver.h"

class QTimer;
class TEditSession;
class TStoreLoad;

/// Binds the saving of the working window to its event loop: the timer that starts a save when
/// the schedule says it is due (`TSaveScheduler`), the background writer's word that a write is
/// over, the message that names a file that could not be written, the question when another
/// program changed a file, and the save when the window closes.
class TEditSaving : public QObject {
    Q_OBJECT
public:
    TEditSaving(TEditSession& session, const TStoreLoad& load, QObject* parent = nullptr);
    /// Waits for the writes under way.
    ~TEditSaving() override;

    /// The store changed: a save falls due.
    void Changed();

    /// Starts the save that is due, if one is; the timer's handler.
    void SaveTimerTimer();
    /// Takes what the background writer finished; called on this thread for every write.
    void WriteFinished();
    /// Waits for the save under way and handles its end.
    void WaitForSave();

    /// Saves everything, asking about conflicts; answers whether the window may close: yes when
    /// everything was saved, or when the user chose to close all the same.
    bool SaveAtClose();

    /// Saves everything without a question, for a program told to end: a file that another
    /// program changed is kept beside the window's version, and what cannot be written is told
    /// on standard error.
    void SaveAtEnd();

    /// Whether something is not saved yet.
    bool Unsaved() const;

    TStoreSaver& Saver() { return *saver_; }
    const TSaveScheduler& Scheduler() const { return scheduler_; }

    /// The clock of the schedule, in milliseconds; tests give one that they move themselves.
    std::function<std::int64_t()> Clock;
    /// Called when the store changed through a save: the other program's file of a conflict
    /// became a folder of its own, or the trash's purge took items.
    std::function<void()> OnStoreChanged;
    /// Called whenever what is saved changed, for the window's caption.
    std::function<void()> OnStateChanged;

    QTimer* SaveTimer;

private:
    void RoundEnded();
    /// Tells the user what failed and asks about conflicts; answers whether any was resolved.
    bool Report();
    void Arm();

    TEditSession& session_;
    QElapsedTimer elapsed_;
    TBackgroundWriter writer_;
    std::unique_ptr<TStoreSaver> saver_;
    TSaveScheduler scheduler_;
    bool reporting_ = false;
};
