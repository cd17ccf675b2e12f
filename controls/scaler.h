#pragma once
// A millimetre ruler: a base line, a short tick at every even millimetre, a long tick with
// the centimetre number at every tenth, and a marker line at the pointer's position drawn
// by not-xor. The owner tells it the zoom, where the scale starts on the control, which
// millimetre the start shows, and where the marker goes.
#include "controls/graphic_control.h"

namespace pendra {

class TScaler : public GraphicControl {
    Q_OBJECT
    Q_PROPERTY(int LineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int NumberColor READ numberColor WRITE setNumberColor)
    Q_PROPERTY(int NumberSize READ numberSize WRITE setNumberSize)
    Q_PROPERTY(int OffSet READ offSet WRITE setOffSet)
    Q_PROPERTY(int PPI READ ppi WRITE setPPI)
    Q_PROPERTY(int Position READ position WRITE setPosition)
    Q_PROPERTY(bool Vertical READ vertical WRITE setVertical)
    Q_PROPERTY(int ZeroPos READ zeroPos WRITE setZeroPos)
    Q_PROPERTY(int ZoomSize READ zoomSize WRITE setZoomSize)
public:
    static constexpr int kOffControl = -10;

    explicit TScaler(QWidget* parent = nullptr);

    Color lineColor() const { return lineColor_; }
    Color numberColor() const { return numberColor_; }
    int numberSize() const { return numberSize_; }
    int offSet() const { return offSet_; }
    int ppi() const { return ppi_; }
    int position() const { return position_; }
    int previousPosition() const { return previousPosition_; }
    bool vertical() const { return vertical_; }
    int zeroPos() const { return zeroPos_; }
    int zoomSize() const { return zoomSize_; }

    void setLineColor(Color c);
    void setNumberColor(Color c);
    void setNumberSize(int points);  // below 5 stored as 5
    void setOffSet(int pixels);      // negative stored as 0
    void setPPI(int ppi);
    void setPosition(int pixel);
    void setVertical(bool vertical);
    void setZeroPos(int mm);
    void setZoomSize(int percent);  // below 1 stored as 1

    void DrawScale();
    void DrawMarker();

protected:
    void Paint() override;

private:
    void drawMarkerLine(Canvas& canvas, int pos) const;
    template <typename T>
    void changeScale(T& field, T value);

    Color lineColor_ = clRed;
    Color numberColor_ = clBlack;
    int numberSize_ = 8;
    int offSet_ = 0;
    int ppi_ = 96;
    int position_ = kOffControl;
    int previousPosition_ = kOffControl;
    bool vertical_ = false;
    int zeroPos_ = 0;
    int zoomSize_ = 100;
};

}  // namespace pendra
