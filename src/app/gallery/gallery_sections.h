#pragma once
// The cards of the control gallery, one per family of controls.

class QWidget;

namespace gallery {

QWidget *knobsCard();
QWidget *colourCard();
QWidget *switchesCard();
QWidget *valuesCard();
QWidget *surfacesCard();

} // namespace gallery
