#ifndef STARTUP_H
#define STARTUP_H

// What the splash window and the start-up wizard share: one frameless window
// size over one background picture, with the coloured band across it, and the
// interface font that goes with the chosen language.

class QWidget;

constexpr int kStartWindowWidth = 602;
constexpr int kStartWindowHeight = 402;
constexpr int kBandTop = 250;
constexpr int kBandHeight = 120;

// Draws the start-up background scaled into the whole window.
void Paint_Start_Background(QWidget *pWindow);

// Puts a top-level window in the middle of the screen it is on.
void Center_On_Screen(QWidget *pWindow);

// English: the embedded interface font; Chinese: the system's default font,
// which has the Chinese glyphs the embedded one lacks.
void Set_Interface_Font(bool bEnglish);

#endif
