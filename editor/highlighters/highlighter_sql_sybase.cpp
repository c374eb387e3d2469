// Word lists and sample text of the sqlSybase dialect.
#include "editor/highlighters/highlighter_sql_dialects.h"

namespace {

using H = TCodeSQLHighlighter;

// Data types such as int and float and functions such as avg, max and sum stand in this same list,
// so they carry the kind H::tkKey just like select or where. Giving them a kind of their own takes
// a second entry in the array; the span in kSqlSybaseData picks up the new length by itself. The
// literals are joined directly, so the comma that ends a source line is what keeps "asc" apart
// from "assertion" on the next.
constexpr TSQLWordList kLists[] = {
    {"keywords", H::tkKey,
     "absolute,action,add,after,alias,all,allocate,alter,and,any,are,arith_overflow,as,asc,"
     "assertion,async,at,authorization,avg,before,begin,between,bit,bit_length,boolean,both,"
     "breadth,break,browse,bulk,by,call,cascade,cascaded,case,cast,catalog,char,char_convert,"
     "char_length,character,character_length,check,checkpoint,close,clustered,coalesce,"
     "collate,collation,column,commit,completion,compute,confirm,connect,connection,"
     "constraint,constraints,continue,controlrow,convert,corresponding,count,create,cross,"
     "current,current_date,current_time,current_timestamp,current_user,cursor,cycle,data,"
     "database,date,day,dbcc,deallocate,dec,decimal,declare,default,deferrable,deferred,"
     "delete,depth,desc,describe,descriptor,diagnostics,dictionary,dis,disconnect,distinct,"
     "domain,double,drop,dummy,dump,each,else,elseif,en,end,endtran,equals,errlvl,errordata,"
     "errorexit,escape,except,exception,exclusive,exec,execute,exists,exit,exp_row_size,"
     "external,extract,false,fetch,fillfactor,first,float,for,foreign,found,from,full,general,"
     "get,global,go,goto,grant,group,having,holdlock,hour,identity,identity_gap,"
     "identity_insert,identity_start,if,ignore,immediate,in,index,indicator,initially,inner,"
     "input,insensitive,insert,install,int,integer,intersect,interval,into,is,isolation,jar,"
     "join,key,kill,language,last,leading,leave,left,less,level,like,limit,lineno,load,local,"
     "lock,loop,lower,match,max,max_rows_per_page,min,minute,mirror,mirrorexit,modify,module,"
     "month,names,national,natural,nchar,new,next,no,noholdlock,nonclustered,none,not,null,"
     "nullif,numeric,numeric_truncation,object,octet_length,of,off,offsets,oid,old,on,once,"
     "online,only,open,operation,operators,option,or,order,others,outer,output,over,overlaps,"
     "pad,parameters,partial,partition,pendant,perm,permanent,plan,position,precision,"
     "preorder,prepare,preserve,primary,print,prior,private,privileges,proc,procedure,"
     "processexit,protected,proxy_table,public,quiesce,raiserror,read,readpast,readtext,real,"
     "reconfigure,recursive,ref,reference,referencing,relative,remove,reorg,replace,"
     "replication,reservepagegap,resignal,restrict,return,returns,revoke,right,role,rollback,"
     "routine,row,rowcount,rows,rule,save,savepoint,schema,scroll,search,second,section,"
     "select,sensitive,sequence,session_user,set,setuser,shared,shutdown,signal,similar,size,"
     "smallint,some,space,sql,sqlcode,sqlerror,sqlexception,sqlstate,statistics,stripe,"
     "structure,substring,sum,syb_identity,syb_restree,system_user,table,temp,temporary,test,"
     "textsize,then,there,time,timestamp,timezone_hour,timezone_minute,to,trailing,tran,"
     "transaction,translate,translation,trigger,trim,true,truncate,tsequal,type,under,union,"
     "unique,unknown,unpartition,update,upper,usage,use,user,user_option,using,value,values,"
     "varchar,variable,varying,view,virtual,visible,wait,waitfor,when,whenever,where,while,"
     "with,without,work,write,writetext,year,zone"},
};

// The statements pad a number to twelve digits: twelve zeros are put before the digits and the
// right twelve characters kept, so 1000 becomes 000000001000. For the signed form, sign() + 2
// picks a character of "- +": -1000 gives 1 and the minus, 1000 gives 3 and the plus, and abs()
// keeps the sign out of the digits. The text mixes words of the list, such as right, convert and
// substring, with names that are not in it, such as replicate, sign and abs. The blanks before
// some line breaks are part of the text.
constexpr std::string_view kSample =
    "/* SyBase example source */\r\n"
    "declare @Integer        int\r\n"
    "\r\n"
    "/* Good for positive numbers only. */\r\n"
    "select @Integer = 1000\r\n"
    "\r\n"
    "select \"Positives Only\" =\r\n"
    "  right(replicate(\"0\",12) + \r\n"
    "    convert(varchar, @Integer),12)\r\n"
    "\r\n"
    "/* Good for positive and negative numbers. */\r\n"
    "select @Integer = -1000\r\n"
    "\r\n"
    "select \"Both Signs\" =\r\n"
    "  substring( \"- +\", (sign(@Integer) + 2), 1) +\r\n"
    "  right(replicate(\"0\",12) + \r\n"
    "    convert(varchar, abs(@Integer)),12)\r\n"
    "\r\n"
    "select @Integer = 1000\r\n"
    "\r\n"
    "select \"Both Signs\" =\r\n"
    "  substring( \"- +\", (sign(@Integer) + 2), 1) +\r\n"
    "  right(replicate(\"0\",12) + \r\n"
    "    convert(varchar, abs(@Integer)),12)\r\n"
    "\r\n"
    "go";

}  // namespace

// Being constexpr, the object is filled at compile time, so it can be read even from the
// constructor of another static object, whatever order the source files are initialised in. It
// owns no text: copying it copies two pointers with their lengths.
extern constexpr TSQLDialectData kSqlSybaseData{kLists, kSample};
