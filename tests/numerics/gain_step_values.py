#!/usr/bin/env python3
"""Expected values for tests/numerics/gain_table_test.cpp, made apart from
the analyser's code: the two passes of the gain recursion written out
element by element in Python floats (IEEE double, each operation rounded
on its own, as the analyser builds with -ffp-contract=off). The identity
transition is left out (it changes nothing), and exp(-t/30) is taken to
40 digits with decimal and rounded once to double.

Rerun: python3 tests/numerics/gain_step_values.py
"""
import decimal

decimal.getcontext().prec = 40


def decay(t):
    return float((-decimal.Decimal(t / 30.0)).exp())


def recursion():
    """Yields (pass, position, s, k1, k2) after each position."""
    p11 = p12 = p21 = p22 = 0.0
    for pass_ in (1, 2):
        p11 = 1.0e9
        if pass_ == 1:
            p22 = 1.0e9
        for position in range(1, 1001):
            h1, h2 = decay(float(position - 1)), 1.0
            ph1 = (0.0 + p11 * h1) + p12 * h2
            ph2 = (0.0 + p21 * h1) + p22 * h2
            s = ((0.0 + ph1 * h1) + ph2 * h2) + 1.0
            k1, k2 = ph1 / s, ph2 / s
            a11, a12 = 1.0 - k1 * h1, 0.0 - k1 * h2
            a21, a22 = 0.0 - k2 * h1, 1.0 - k2 * h2
            p11, p12, p21, p22 = (
                (0.0 + a11 * p11) + a12 * p21,
                (0.0 + a11 * p12) + a12 * p22,
                (0.0 + a21 * p11) + a22 * p21,
                (0.0 + a21 * p12) + a22 * p22,
            )
            yield pass_, position, s, k1, k2


for pass_, position, s, k1, k2 in recursion():
    if (pass_, position) == (2, 1):
        print(f"pass 2, position 1: s = {s!r}, k1 = {k1!r}, k2 = {k2!r}")
