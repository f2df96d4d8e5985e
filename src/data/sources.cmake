set(LABRIK_DATA_SOURCES
  LoadSequence.cpp
  TableWidgets.cpp TableWidgets.h
)
