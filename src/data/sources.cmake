set(LABRIK_DATA_SOURCES
  Connection.cpp Connection.h
  DatabaseBuilder.cpp DatabaseBuilder.h
  LoadSequence.cpp LoadSequence.h
  Recordset.cpp Recordset.h
  ReferenceData.cpp ReferenceData.h
  Schema.cpp Schema.h
  TableLoader.cpp TableLoader.h
  TableWidgets.cpp TableWidgets.h
)
