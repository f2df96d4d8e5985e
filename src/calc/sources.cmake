set(LABRIK_CALC_SOURCES
  CalculationsPage.cpp CalculationsPage.h
  Calculators.cpp Calculators.h
  NumberText.cpp NumberText.h
  TabStrip.cpp TabStrip.h
  TextBoxM.cpp TextBoxM.h
  UnitConversion.cpp UnitConversion.h
)
