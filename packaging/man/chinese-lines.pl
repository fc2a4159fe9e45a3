#!/usr/bin/perl
# Lays out a manual page in roff, written in Chinese, for groff, which breaks lines only at spaces
# and reads a line feed in the text as one:
#   perl chinese-lines.pl <PAGE.roff >PAGE
# Outside the blocks of literal lines (.nf to .fi), a line that goes on in Chinese after a line
# feed is joined to the next, so that no space comes between two Chinese characters, nor after a
# Chinese mark; and a break point (\:) goes in where Chinese allows a line to break: between two
# characters of which one is Chinese, not before a closing mark nor after an opening one.
use strict;
use warnings;
use open qw(:std :encoding(UTF-8));

my $han = '\x{3400}-\x{4DBF}\x{4E00}-\x{9FFF}';
my $closing = '\x{3001}\x{3002}\x{3009}\x{300B}\x{300D}\x{300F}\x{201D}\x{2026}\x{FF01}\x{FF09}'
  . '\x{FF0C}\x{FF1A}\x{FF1B}\x{FF1F}';
my $opening = '\x{3008}\x{300A}\x{300C}\x{300E}\x{201C}\x{FF08}';

local $/;
my $page = <STDIN>;
my @parts = split /(^\.nf\n.*?^\.fi\n)/ms, $page;
for my $part (@parts) {
  next if $part =~ /^\.nf\n/;
  # A line feed after Chinese, before Chinese or, after a mark, before any text but a request.
  $part =~ s/(?<=[$han$opening$closing])\n(?=[$han$opening$closing])//g;
  $part =~ s/(?<=[$closing])\n(?=[^.\n])//g;
  $part =~ s/(?<=[$han$closing])(?=[$han$opening])/\\:/g;
  $part =~ s/(?<=[$closing])(?=[^\s$han$opening$closing])/\\:/g;
}
print @parts;
