#include "bench/TBenchTable.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : (value >= 10 ? "%.1f" : "%.2f"),
                  value);
    return text;
}

std::string Padded(const std::string& text, std::size_t width) {
    // Cells hold ASCII only, so bytes and columns agree.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

void TBenchTable::AddRow(TRow row) {
    rows_.push_back(std::move(row));
}

void TBenchTable::SetFigure(const std::string& key, double value, const std::string& unit) {
    figures_[key] = TFigure{value, unit};
}

bool TBenchTable::HasFigure(const std::string& key) const {
    return figures_.count(key) != 0;
}

void TBenchTable::AddNote(const std::string& note) {
    notes_.push_back(note);
}

std::string TBenchTable::Format(const std::string& key) const {
    const auto found = figures_.find(key);
    if (found == figures_.end()) {
        return "not measured";
    }
    return Number(found->second.Value) + " " + found->second.Unit;
}

void TBenchTable::Print(std::ostream& out) const {
    const std::vector<std::string> header = {"part",     "measured", "figure", "against",
                                             "baseline", "ratio",    "goal",   "met"};
    std::vector<std::vector<std::string>> cells{header};
    for (const TRow& row : rows_) {
        std::string ratio = "-";
        std::string goal = "-";
        std::string met = "-";
        const bool have = HasFigure(row.Figure) && HasFigure(row.Baseline);
        if (row.Goal != TGoal::None) {
            goal = (row.Goal == TGoal::AtMost ? "<= " : ">= ") + Number(row.Limit);
        }
        if (have) {
            const double value = figures_.at(row.Figure).Value / figures_.at(row.Baseline).Value;
            ratio = Number(value);
            if (row.Goal != TGoal::None) {
                const bool ok = row.Goal == TGoal::AtMost ? value <= row.Limit : value >= row.Limit;
                met = ok ? "yes" : "NO";
            }
        } else if (!HasFigure(row.Figure)) {
            met = "not measured";
        }
        cells.push_back({row.Part, row.What, Format(row.Figure), row.BaselineWhat,
                         row.Baseline.empty() ? "-" : Format(row.Baseline), ratio, goal, met});
    }
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& line : cells) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], line[i].size());
        }
    }
    for (std::size_t n = 0; n < cells.size(); ++n) {
        std::string line = "|";
        for (std::size_t i = 0; i < cells[n].size(); ++i) {
            line += " " + Padded(cells[n][i], widths[i]) + " |";
        }
        out << line << "\n";
        if (n == 0) {
            std::string rule = "|";
            for (const std::size_t w : widths) {
                rule += std::string(w + 2, '-') + "|";
            }
            out << rule << "\n";
        }
    }
    for (const std::string& note : notes_) {
        out << "\n" << note;
    }
    out << "\n";
}
