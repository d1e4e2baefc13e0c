; Post Processor: Etchelworks generic 3-axis engraver
; Material Type: Machinable Wax
; Material Size: X3.0000 Y2.0000 Z1.0000
; Material Origin: X0.0000 Y0.0000 Z0.0000
; Units: Inch
G17 G40 G49 G80 G90 G94 G20
S7639.0
M03
G0Z0.5
G0X0.0Y0.0
X0.5Y0.5
Z0.07
G1Z-0.05F13.0
G1F41.0
G2X1.5I0.5J0.0
G18
X1.7I0.1K0.0
G3X1.9I0.1K-0.075
G19
Y0.7J0.1K0.0
G2Y0.9J0.1K0.0
G17
G3X0.5I-0.7J-0.735
G1Y0.5
G0Z0.5
M05
M09
M30
