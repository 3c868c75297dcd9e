#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

/// The one table that `scripts/bench` prints: each figure of the run beside the baseline it is
/// measured against, their ratio and the goal for it. Figures are filed by key (a benchmark's
/// name, or a name that a measurement outside Google Benchmark chooses); a row whose figures
/// are missing, as in a run filtered to some benchmarks, is printed as "not measured".
class TBenchTable {
public:
    enum class TGoal { None, AtMost, AtLeast };

    struct TRow {
        /// The part of the program the row measures ("store", "tree view", ...).
        std::string Part;
        std::string What;
        /// The key of the figure, and that of the baseline (empty for a row without one).
        std::string Figure;
        std::string Baseline;
        std::string BaselineWhat;
        /// The goal for figure / baseline.
        TGoal Goal = TGoal::None;
        double Limit = 0;
    };

    void AddRow(TRow row);

    /// Files a figure: milliseconds for times, bytes for memory; `unit` is printed after it.
    void SetFigure(const std::string& key, double value, const std::string& unit);

    bool HasFigure(const std::string& key) const;

    /// A note printed under the table.
    void AddNote(const std::string& note);

    void Print(std::ostream& out) const;

private:
    struct TFigure {
        double Value = 0;
        std::string Unit;
    };

    std::string Format(const std::string& key) const;

    std::vector<TRow> rows_;
    std::map<std::string, TFigure> figures_;
    std::vector<std::string> notes_;
};
