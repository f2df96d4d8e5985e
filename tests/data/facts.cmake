# Fact checks of the reference data (CSV), no database needed.
