#pragma once
// What the shared state holds of the analysis of the section on the sheet, beside the analysis tables:
// the summary values the analysis computes (net over/under area, measured area, largest over- and
// under-excavation) and the chainage label it forms. They belong to the section that
// GlobalTables::analysedSection names and go with it: once the tables hold no analysis, no output may
// show them, whether or not the sheet has been redrawn since.

#include "state/Session.h"

namespace ostrel {

// The columns of drawList's "str" row, and the summary values str1..str5 of the same numbers, that hold
// values of an analysis: 1 (net over/under area), 2 (measured area), 3 and 5 (largest over- and
// under-excavation). Column 4, the standard area, belongs to the design section.
inline constexpr int kAnalysedSummaryColumns[] = {1, 2, 3, 5};

// The summary value str<column> of the state, column 1 to 5.
Value& summaryValue(SharedState& state, int column);

// The column of drawList's "str" row, and the state's str7, that carries the sheet's chainage label.
inline constexpr int kChainageLabelColumn = 7;

// Without a section chainage typed in the initial settings (DMhao blank) the sheet's chainage label
// Khao is the one an analysis formed from the mean chainage of its points, and str7 is that label as
// the "str" row carried it. A typed chainage names the section itself.
bool chainageLabelIsAnalysed(const SharedState& state);

// Clears Khao and str7 where chainageLabelIsAnalysed; a typed chainage stays.
void clearAnalysedChainageLabel(SharedState& state);

// The tables stop holding an analysis (another section was located on the sheet): analysedSection is
// cleared and with it the summary values of kAnalysedSummaryColumns and the chainage label the
// analysis formed (clearAnalysedChainageLabel).
void forgetAnalysis(Session& session);

} // namespace ostrel
