#pragma once
// The global tables of a run, by their names. Each table's owner fixes what its rows and columns
// mean; here are only their shapes and start-up sizes.

#include "state/Table.h"

#include <QString>

#include <memory>
#include <optional>

namespace ostrel {

struct CentreLineIndex;   // route/CentreLineIndex.h
struct IntersectionRoute; // route/IntersectionRoutePoints.h
struct ElementRoute;      // route/ElementRoutePoints.h
struct DesignProfile;     // route/DesignProfile.h

struct GlobalTables {
    // Fixed scratch of 50006 rows x 14 columns, never re-dimensioned, only cleared.
    static constexpr int kPointStoreLastRow = 50005;
    static constexpr int kPointStoreLastColumn = 13;
    // The five tables sized at start-up: rows 0..25, columns 0..10.
    static constexpr int kStartLastRow = 25;
    static constexpr int kStartLastColumn = 10;

    Table pointStore{"pointStore"};

    // Route tables.
    Table horizontalRows{"horizontalRows"};
    Table jdCurveTable{"jdCurveTable"};
    Table elementTable{"elementTable"};
    Table verticalCurveTable{"verticalCurveTable"};
    Table superelevationTable{"superelevationTable"};
    Table routeFileRows{"routeFileRows"};
    Table distanceList{"distanceList"}; // one-dimensional
    // Name of the route whose file the route tables were last loaded from; empty when no route is
    // loaded (none selected yet, or the last load failed).
    QString routeTablesOwner;
    // The centre line of the loaded route sampled for the route location (route/CentreLineIndex.h),
    // built with the route tables; null when they hold no route.
    std::shared_ptr<const CentreLineIndex> centreLineIndex;
    // jdCurveTable and elementTable prepared for the point routines (ZCXJiao, ZCXJi), each made when
    // first asked for and made anew when its table has been replaced or re-dimensioned since (or PI
    // changed); null until then. The route tables' cells are written (and cleared) only by the route
    // load, which replaces the tables whole; whoever else writes or clears their cells must reset these.
    std::shared_ptr<const IntersectionRoute> intersectionRoute;
    std::shared_ptr<const ElementRoute> elementRoute;
    // verticalCurveTable and superelevationTable prepared for the design elevation and the width,
    // by the same rule.
    std::shared_ptr<const DesignProfile> designProfile;

    // Instrument download.
    Table downloadPointTable{"downloadPointTable"};

    // Design tables.
    Table designRows{"designRows"};
    Table designDrawList{"designDrawList"};
    Table designAreaRows{"designAreaRows"};
    Table sectionPositionRows{"sectionPositionRows"};
    Table lineFields{"lineFields"}; // one-dimensional
    // The area of the loaded design outline as computed (m², unrounded), set with the design tables.
    // The "str" row keeps the standard area only as shown (str4, AAAA form); the summary computes with
    // this value while the sheet's design outline is the loaded one. Empty when a graph data file
    // brought the outline, whose "str" row then holds the only standard area there is.
    std::optional<double> standardArea;
    // The design section whose file was refused when it was selected while the design tables held another
    // one (section/DesignSectionLoader.h); empty once a section loads or a graph data file brings its own
    // outline. While it names the selected section the sheet shows no design outline.
    QString refusedDesignSection;

    // Analysis tables.
    Table resultTable{"resultTable"};
    Table shownAnnotations{"shownAnnotations"};
    Table annotationList{"annotationList"};
    Table drawList{"drawList"};
    Table candidateTable{"candidateTable"};
    Table annotationListSnapshot{"annotationListSnapshot"};
    Table drawListSnapshot{"drawListSnapshot"};
    Table resultTableSnapshot{"resultTableSnapshot"};
    Table graphFileRows{"graphFileRows"};
    // Name of the measured section whose over/under analysis the analysis tables hold (resultTable,
    // annotationList, drawList, shownAnnotations). Set by the analysis of a section; empty at start-up
    // and whenever the tables hold no analysis result, e.g. after locating a measured section, which
    // fills resultTable with point numbers and coordinates only. Whoever shows, prints, saves or
    // exports over/under values reads them only while this is set; whoever refills or re-dimensions
    // resultTable for another purpose clears it through forgetAnalysis (state/AnalysisResult.h), which
    // clears the summary values of the analysis with it.
    QString analysedSection;
    bool holdsAnalysis() const { return !analysedSection.isEmpty(); }

    // Point plot.
    Table cadPointTable{"cadPointTable"};
    Table cadRawRows{"cadRawRows"};

    GlobalTables();

    // Start-up: designDrawList, drawList, annotationList, shownAnnotations, resultTable, in this
    // order, each to rows 0..25 and columns 0..10.
    void sizeStartTables();
};

} // namespace ostrel
