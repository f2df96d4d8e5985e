set(LABRIK_DATA_SOURCES
  Connection.cpp Connection.h
  LoadSequence.cpp
  TableWidgets.cpp TableWidgets.h
)
