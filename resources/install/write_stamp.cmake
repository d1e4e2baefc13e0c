# Writes the installation stamp STAMP: [Time] lTime (seconds since 1970 UTC) and sTime.
string(TIMESTAMP _seconds "%s" UTC)
string(TIMESTAMP _text "%a %b %d %H:%M:%S %Y" UTC)
file(WRITE "${STAMP}" "[Time]\nlTime=${_seconds}\nsTime=${_text}\n")
