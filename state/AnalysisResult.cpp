/*
 * Maps summary columns 1 to 5 onto the state's str1..str5 and drops an analysis as a whole: the
 * analysed section, its summary values and, when no chainage was typed, the label it formed.
 */
#include "state/AnalysisResult.h"

#include <stdexcept>

namespace ostrel {

Value& summaryValue(SharedState& state, int column) {
    switch (column) {
    case 1:
        return state.str1;
    case 2:
        return state.str2;
    case 3:
        return state.str3;
    case 4:
        return state.str4;
    case 5:
        return state.str5;
    default:
        // Columns 0, 6, 7 or any other land here; kAnalysedSummaryColumns stays within 1 to 5, so
        // forgetAnalysis never throws.
        throw std::out_of_range("summary value column outside 1 to 5");
    }
}

bool chainageLabelIsAnalysed(const SharedState& state) {
    return state.DMhao.toText().trimmed().isEmpty();
}

void clearAnalysedChainageLabel(SharedState& state) {
    if (!chainageLabelIsAnalysed(state))
        return;
    state.Khao = Value();
    state.str7 = Value();
}

void forgetAnalysis(Session& session) {
    session.tables.analysedSection.clear();
    for (const int column : kAnalysedSummaryColumns)
        summaryValue(session.state, column) = Value();
    clearAnalysedChainageLabel(session.state);
}

} // namespace ostrel
