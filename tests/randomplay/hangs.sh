#!/bin/sh
# Stands in for a program that never ends, to show that random play catches it.
exec sleep 30
