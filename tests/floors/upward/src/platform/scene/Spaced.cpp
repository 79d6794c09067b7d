#  include   <data/Define.h>
