#pragma once
// A paint device that draws nothing and records what is painted on it: each text with its device
// position (the start of its baseline), direction and font, and each line with its pen. Tests read
// the records to check where texts and rules stand.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

namespace ostrel::test {

// One text as drawn: Qt hands a text to the engine in runs of one script each ("断面桩号:" and
// "K0+345.650"); runs that continue one another on the same baseline are joined again.
struct RecordedText {
    QString text;
    QPointF baselineStart; // device pixels
    double angleDegrees;   // counter-clockwise on the page (y up), 0 = left to right
    QFont font;
    QColor color;
};

struct RecordedLine {
    QLineF line; // device pixels
    QPen pen;
};

class RecordingPaintEngine : public QPaintEngine {
public:
    RecordingPaintEngine();
    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    Type type() const override { return QPaintEngine::User; }

    std::vector<RecordedText> texts;
    std::vector<RecordedLine> lines;

private:
    QTransform transform_;
    QPen pen_;
    // Where the last text item ended, in painter coordinates, to join the script runs of one text.
    QPointF lastTextEnd_;
    QTransform lastTextTransform_;
    bool haveLastText_ = false;
};

class RecordingPaintDevice : public QPaintDevice {
public:
    RecordingPaintDevice(int width, int height, int dpi = 96);
    ~RecordingPaintDevice() override;
    QPaintEngine* paintEngine() const override { return engine_.get(); }

    const std::vector<RecordedText>& texts() const { return engine_->texts; }
    const std::vector<RecordedLine>& lines() const { return engine_->lines; }
    // The first recorded text equal to `text`, or null.
    const RecordedText* findText(const QString& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    int dpi_;
    std::unique_ptr<RecordingPaintEngine> engine_;
};

} // namespace ostrel::test
