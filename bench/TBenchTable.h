#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

/// The one table that `scripts/bench` prints: each figure of the run beside the baseline it is
/// measured against, their ratio and the goal for it. Figures are filed by key (a side of an
/// interleaved run, or a name that a measurement in a fresh process chooses), each with all
/// its samples; a row whose figures are missing, as in a run filtered to some benchmarks, is
/// printed as "not measured".
///
/// Figures print as their median with the spread of the middle half of their samples. A row
/// whose two figures were measured in one interleaved run takes the median of the ratios of
/// each round, so that a machine whose load changes during the run moves both sides alike.
class TBenchTable {
public:
    enum class TGoal { None, AtMost, AtLeast };

    struct TRow {
        /// The part of the program the row measures ("store", "tree view", ...).
        std::string Part;
        std::string What;
        /// The key of the figure, and that of the baseline (empty for a row without one, whose
        /// goal is then on the figure itself).
        std::string Figure;
        std::string Baseline;
        std::string BaselineWhat;
        /// The goal for figure / baseline, or for the figure alone.
        TGoal Goal = TGoal::None;
        double Limit = 0;
    };

    void AddRow(TRow row);

    /// Files a figure's samples: milliseconds for times, bytes for memory; `unit` is printed
    /// after it. Figures of one interleaved run share `run`, and their samples are in the
    /// order of its rounds.
    void SetFigure(const std::string& key, std::vector<double> samples, const std::string& unit,
                   int run = 0);

    /// Files the figure of `existing` under `key` as well.
    void Alias(const std::string& key, const std::string& existing);

    /// Files under `key`, round by round, the sum of the figures `parts` of one interleaved run:
    /// the floor of a step that is made of steps measured on their own. Nothing when a part is
    /// missing, as in a filtered run.
    void Sum(const std::string& key, const std::vector<std::string>& parts);

    bool HasFigure(const std::string& key) const;
    double Median(const std::string& key) const;

    /// A note printed under the table.
    void AddNote(const std::string& note);

    void Print(std::ostream& out) const;

    /// A new number for the figures of one interleaved run.
    int NewRun() { return ++runs_; }

private:
    struct TFigure {
        std::vector<double> Samples;
        std::string Unit;
        int Run = 0;
    };

    std::string Format(const std::string& key) const;
    /// The ratio's samples: per round when both figures come from one run, else the medians.
    std::vector<double> Ratios(const TFigure& figure, const TFigure& baseline) const;
    std::vector<std::string> Cells(const TRow& row) const;

    std::vector<TRow> rows_;
    std::map<std::string, TFigure> figures_;
    std::vector<std::string> notes_;
    int runs_ = 0;
};

/// The table of this run, made by the bench's main.
TBenchTable& BenchTable();
