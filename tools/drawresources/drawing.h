#pragma once

#include "drawkit.h"

class QPainter;
class QRectF;

// The brand mark: a radar gauge on a tank, beaming down onto the surface. Small sizes leave
// out the finer strokes so the shape stays readable at 16 pixels.
void paintGaugeMark(QPainter &p, const QRectF &box);

void drawMainWindow(const Target &target); // background and the two status strips
void drawNavigationButtons(const Target &target);
void drawWindowButtons(const Target &target);
void drawWizard(const Target &target); // splash background, coloured bands, step arrows
void drawIntroduction(const Target &target);
void drawSpinnerFrames(const Target &target);
void drawIconSizes(const Target &target);
