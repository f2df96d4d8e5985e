set(LABRIK_CALC_SOURCES
  CalculationsPage.cpp CalculationsPage.h
)
