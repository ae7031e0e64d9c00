#pragma once

class QWidget;

// Shows or hides a field together with the label its form layout gives it.
void MostrarComRotulo(QWidget *campo, bool visivel);
