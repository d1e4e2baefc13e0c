; Sign plate
; Customer 42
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
M05
T03 M06
; Tool 03 station 04: Cutter 3
S3819.0
M03
G0Z0.5
G0X0.0Y0.0
X0.5Y1.5
Z0.07
G1Z-0.05F6.0
G1X1.5F20.0
X1.0Y1.8
X0.5Y1.5
G1Z-0.08F6.0
G1X1.5F20.0
X1.0Y1.8
X0.5Y1.5
G1Z-0.1F6.0
G1X1.5F20.0
X1.0Y1.8
X0.5Y1.5
G0Z0.5
M05
M09
M30
