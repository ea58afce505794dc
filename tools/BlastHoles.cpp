/*
 * Lays out the perimeter blast holes for one chainage and formats each one as a numbered world
 * point line. layoutBlastHoles first checks the selection and the boxes, then places the design
 * section and sets up the section-to-world conversion at that chainage. It then lays the holes
 * along the outline in the section frame and converts each one to world coordinates, keeping the
 * hole and its line at the same index. Every failure ends the layout early with a status and no
 * holes. blastHoleMessage turns that status into the text the window shows.
 */
#include "tools/BlastHoles.h"

#include "analysis/OutlineDistance.h"
#include "route/SectionToWorld.h"
#include "section/DesignSectionLoader.h"
#include "section/DesignSectionPositioning.h"
#include "section/UnplacedPoints.h"
#include "state/NumberText.h"

namespace ostrel {

namespace {

using Status = BlastHoleLayout::Status;

// The four checks of the boxes and the selection, in their order; Laid when all pass.
Status checkRequest(const Session& session, const BlastHoleRequest& request) {
    // These checks run in the same order as the first four refusals of the Status enum, and
    // replacesList relies on that order when it compares a status with NoSpacing to decide whether
    // the list is kept.
    if (session.state.XLming.isEmpty())
        return Status::NoRouteSelected;
    if (session.state.DMming.isEmpty())
        return Status::NoDesignSelected;
    if (request.chainage.isEmpty())
        return Status::NoChainage;
    if (request.spacing.isEmpty())
        return Status::NoSpacing;
    return Status::Laid;
}

} // namespace

BlastHoleLayout layoutBlastHoles(Session& session, const OriginOverride& dingwei,
                                 const BlastHoleRequest& request) {
    BlastHoleLayout layout;
    layout.errorText = request.error;
    layout.status = checkRequest(session, request);
    if (!layout.laid())
        return layout;
    // The default is applied only after the first four checks pass, so those refusals hand back
    // the error text exactly as it was typed, even when it is empty.
    if (layout.errorText.isEmpty())
        layout.errorText = QStringLiteral("0.5");
    const double spacing = leadingNumber(request.spacing);
    // The negated comparison also refuses NaN, and it refuses text with no leading number, which
    // reads as 0.
    if (!(spacing > 0)) {
        layout.status = Status::SpacingNotPositive;
        return layout;
    }

    const double chainage = leadingNumber(request.chainage.trimmed());
    const SectionPlacement placement = DMdw(session, dingwei, chainage);
    // The route is asked first, with the origin where it is placed (or at the chainage asked when it
    // is not): a chainage off the route is refused as such.
    const SetupOutcome setup = sectionToWorldSetup(session, placement.origin());
    // The conversion setup is tested before the placement status, so a chainage off the route is
    // reported as out of range even when the design section is not loaded or not placed.
    if (setup.status == SetupOutcome::Status::NoRoute) {
        layout.status = Status::NoRouteMethod;
        return layout;
    }
    if (!setup.ready()) {
        layout.status = Status::OutOfRange;
        layout.refusal = refusedChainageText(session, chainage);
        return layout;
    }
    if (placement.status == SectionPlacement::Status::NotLoaded) {
        layout.status = Status::NoDesignLoaded;
        return layout;
    }
    if (!placement.placed()) {
        layout.status = Status::NotPlaced;
        layout.refusal = placement.refusal;
        return layout;
    }
    // The layout reports the chainage the conversion setup used, not the parsed text.
    layout.chainage = setup.setup.P;
    const std::vector<OutlineElement> elements = outlineElements(session.tables.designRows);
    if (elements.empty()) {
        layout.status = Status::NoOutline;
        return layout;
    }

    const double pi = session.state.PI;
    const SectionHoleLayout section =
        layoutSectionHoles(elements, spacing, leadingNumber(layout.errorText), pi, request.seed);
    if (section.status == SectionHoleLayout::Status::TooManyHoles) {
        layout.status = Status::TooManyHoles;
        layout.holesNeeded = section.holesNeeded;
        return layout;
    }
    layout.holes.reserve(section.holes.size());
    for (const SectionHole& hole : section.holes) {
        const WorldPoint world = worldPointNormalForm(setup.setup, hole.x, hole.y, pi);
        // Pushing the hole and then its line in the same step keeps hole k at index k - 1 in both
        // holes and lines.
        layout.holes.push_back({hole, world.X, world.Y, world.Z});
        layout.lines.append(blastHoleLine(layout.holes.back(), session.state));
    }
    layout.status = Status::Laid;
    return layout;
}

QString blastHoleLine(const BlastHole& hole, const SharedState& state) {
    auto text = [&state](double v) { return state.fixtText(v); };
    return QStringLiteral("%1,%2,%3,%4")
        .arg(QString::number(hole.section.k), text(hole.X), text(hole.Y), text(hole.Z));
}

ForwardMessage blastHoleMessage(const Session& session, const BlastHoleLayout& layout) {
    switch (layout.status) {
    case Status::Laid:
        return {};
    case Status::NoRouteSelected:
        return noRouteSelectedMessage();
    case Status::NoDesignSelected:
        return noDesignSelectedMessage();
    case Status::NoChainage:
        return {QStringLiteral("请填写断面桩号!"), QStringLiteral("断面桩号为空")};
    case Status::NoSpacing:
        return {QStringLiteral("请填写炮孔间距!"), QStringLiteral("炮孔间距为空 ")};
    case Status::SpacingNotPositive:
        return {QStringLiteral("炮孔间距必须大于0!"), QStringLiteral("炮孔间距错误")};
    case Status::NoRouteMethod:
        return routeWithoutMethodMessage(session.state.XLming.toText());
    case Status::OutOfRange:
        // When no refusal text was recorded, the generic out-of-range text is used, and the title
        // stays the same either way.
        return {layout.refusal.isEmpty() ? outOfRangeMessage().text : layout.refusal,
                outOfRangeMessage().title};
    case Status::NoDesignLoaded:
        return designNotLoadedMessage(session.state.DMming.toText());
    case Status::NotPlaced:
        return {layout.refusal + QStringLiteral("，未布置炮孔"), designSectionMessageTitle()};
    case Status::NoOutline:
        return {QStringLiteral("设计断面“%1”没有轮廓线元，无法布置炮孔").arg(session.state.DMming.toText()),
                QStringLiteral("设计断面错误")};
    case Status::TooManyHoles:
        return {QStringLiteral("炮孔数超过%1个，未布置炮孔，请加大炮孔间距").arg(kHoleTableRows),
                QStringLiteral("炮孔过多")};
    }
    // A status value outside the enumeration gets an empty message.
    return {};
}

} // namespace ostrel
